// Identifiers shared by the resource script and the code.
#pragma once

// Songs: raw data SONG_RESOURCE_BASE + n for song n. An album holds 1 to MOST_SONGS songs, from
// song 1 to the first one missing; the EP and the placeholder album hold SONG_COUNT.
#define SONG_COUNT 5
#define MOST_SONGS 20
#define SONG_RESOURCE_BASE 1000
// Raw data: MOST_SONGS as a 16-bit number, so that the album writer knows what this program takes.
#define IDR_MOST_SONGS 1099
#define IDR_SONG1 1001
#define IDR_SONG2 1002
#define IDR_SONG3 1003
#define IDR_SONG4 1004
#define IDR_SONG5 1005

// Bitmaps. The band picture and lyrics pages come in two sets: add ENGLISH_BITMAP_OFFSET to
// an Italian identifier to get its English twin. The skin serves both languages.
#define IDB_SKIN 1021
#define IDI_APP 1022
#define IDB_BAND 1023
#define IDB_LYRICS_BASE 1025  // + n for song n: 1026..1045, and 1126..1145 in English
#define IDB_LYRICS1 1026
#define IDB_LYRICS2 1027
#define IDB_LYRICS3 1028
#define IDB_LYRICS4 1029
#define IDB_LYRICS5 1030
#define ITALIAN_BITMAP_OFFSET 0
#define ENGLISH_BITMAP_OFFSET 100

// Controls of the main window.
#define IDC_SONG_LIST 1031
#define IDC_BAND_BUTTON 1033
#define IDC_SOCIAL_BUTTON 1034
#define IDC_LYRICS_BUTTON 1035

// The album's texts, a string table written into each player with its album: the main window's
// title, song n's list entry as shown (with its two leading blanks), and the two web addresses.
#define IDS_MAIN_WINDOW_TITLE 2000
#define IDS_SONG_TITLE_BASE 2000  // + n for song n, 1 to SONG_COUNT
#define IDS_SOCIAL_PAGE 2006      // https: the band's page on a social network
#define IDS_PLAYER_PAGE 2007      // http: the player's page on its maker's site
// Songs after SONG_COUNT, where the five-song table had no room: + n for song n, up to MOST_SONGS.
#define IDS_LATER_SONG_TITLE_BASE 2064
// The album's own captions, present only where the album gives them: + the caption's index
// (songListHeading, bandButtonCaption, socialButtonCaption, lyricsButtonCaption, bandWindowTitle,
// lyricsWindowTitle, noSongMessage).
#define IDS_ITALIAN_CAPTIONS 2016
#define IDS_ENGLISH_CAPTIONS 2032
#define CAPTION_COUNT 7

#define IDR_MANIFEST 1
#define IDR_VERSION 1

#define PRODUCT_VERSION_TEXT "1.0.0.0"
#define PRODUCT_VERSION_NUMBERS 1, 0, 0, 0
