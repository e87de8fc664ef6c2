// The interface texts. Each caption is a pointer that the language choice may point at another
// text at start-up; the values they start with stand when no language is recognised.
#pragma once

#include <cstdint>

#include "resource.h"

extern const wchar_t* songListHeading;
extern const wchar_t* bandButtonCaption;
extern const wchar_t* socialButtonCaption;
extern const wchar_t* lyricsButtonCaption;
extern const wchar_t* bandWindowTitle;
extern const wchar_t* lyricsWindowTitle;
extern const wchar_t* noSongMessage;

// The captions in caption index order, the order of the album's own caption strings.
extern const wchar_t** const captionTable[CAPTION_COUNT];

// Added to every language-dependent bitmap identifier.
extern std::int32_t bitmapOffset;

// The album's names, read from the player's own string table at start (albumTexts.h).
// songTitles[n - 1] is the list entry of song n, for n up to songCount (playState.h).
extern const wchar_t* songTitles[MOST_SONGS];
extern const wchar_t* mainWindowTitle;
