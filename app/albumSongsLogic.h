// An album's songs without the platform: how many the player carries, where each one's title
// is, and the name of each one's lyrics window class.
#pragma once

#include "resource.h"

// The songs from song 1 to the first one the album lacks, at most MOST_SONGS; at least 1, so
// that a player always has a song to go on to. hasSong(n) tells whether song n's raw data is
// there.
template <typename HasSong>
int countAlbumSongs(HasSong hasSong) {
    int songs = 0;
    while (songs < MOST_SONGS && hasSong(songs + 1)) ++songs;
    return songs > 0 ? songs : 1;
}

// The string identifier of song n's title (1..MOST_SONGS).
int songTitleId(int song);

// The lyrics window class of song n (1..MOST_SONGS): "Testo" followed by its number.
constexpr int LYRICS_CLASS_NAME_LENGTH = 8;
void lyricsWindowClassName(int song, wchar_t (&name)[LYRICS_CLASS_NAME_LENGTH]);
