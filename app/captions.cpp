/*
 * Holds the start-up texts and the table through which a caption is replaced by index.
 */
#include "captions.h"

const wchar_t* songListHeading = L"  Select Song >";
const wchar_t* bandButtonCaption = L"The Rock Group";
const wchar_t* socialButtonCaption = L"Social Network";
const wchar_t* lyricsButtonCaption = L"Text Songs";
const wchar_t* bandWindowTitle = L"The Rock Group";
const wchar_t* lyricsWindowTitle = L"Text Song";
const wchar_t* noSongMessage = L"Select a song to read the text";

// Stores the addresses of the pointers, not the texts: writing *captionTable[2] changes
// socialButtonCaption itself.
const wchar_t** const captionTable[CAPTION_COUNT] = {
    &songListHeading, &bandButtonCaption, &socialButtonCaption, &lyricsButtonCaption,
    &bandWindowTitle, &lyricsWindowTitle, &noSongMessage,
};

std::int32_t bitmapOffset = ENGLISH_BITMAP_OFFSET;
