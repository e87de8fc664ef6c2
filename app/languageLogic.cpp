/*
 * Turns a language name into a set of captions and a bitmap offset. applyLanguage tests the name,
 * and useCaptions copies the matching set into the shared caption pointers. albumCaptionBase also
 * calls isItalianName, so built-in and album captions agree on what counts as Italian.
 */
#include "languageLogic.h"

#include <cwchar>

#include "captions.h"

namespace {

// The sets below are filled by position, so their order must follow these fields; two swapped
// captions would still compile.
struct CaptionSet {
    const wchar_t* songListHeading;
    const wchar_t* bandButtonCaption;
    const wchar_t* socialButtonCaption;
    const wchar_t* lyricsButtonCaption;
    const wchar_t* bandWindowTitle;
    const wchar_t* lyricsWindowTitle;
    const wchar_t* noSongMessage;
    std::int32_t bitmapOffset;
};

const CaptionSet ITALIAN_CAPTIONS = {
    L"  Seleziona la Canzone Demo >",
    L"Il Gruppo Rock",
    L"Social Network",
    L"Testo Canzoni",
    L"Il Gruppo Rock",
    L"Testo Canzone",
    L"Seleziona una Canzone per leggerne il Testo",
    ITALIAN_BITMAP_OFFSET,
};

// The defaults but for the heading.
const CaptionSet ENGLISH_CAPTIONS = {
    L"  Select demo Song >",
    L"The Rock Group",
    L"Social Network",
    L"Text Songs",
    L"The Rock Group",
    L"Text Song",
    L"Select a song to read the text",
    ENGLISH_BITMAP_OFFSET,
};

// Both strings must be non-null; an empty name matches neither form.
bool isNamed(const wchar_t* languageName, const wchar_t* shortName, const wchar_t* longName) {
    return std::wcscmp(languageName, shortName) == 0 || std::wcscmp(languageName, longName) == 0;
}

// Copies pointers, not characters; the literals they point at last as long as the process.
void useCaptions(const CaptionSet& set) {
    songListHeading = set.songListHeading;
    bandButtonCaption = set.bandButtonCaption;
    socialButtonCaption = set.socialButtonCaption;
    lyricsButtonCaption = set.lyricsButtonCaption;
    bandWindowTitle = set.bandWindowTitle;
    lyricsWindowTitle = set.lyricsWindowTitle;
    noSongMessage = set.noSongMessage;
    bitmapOffset = set.bitmapOffset;
}

}  // namespace

// Drops the high word: 0x04090410 gives 0x0410.
std::uint16_t languageIdOfLayout(std::uintptr_t layout) { return static_cast<std::uint16_t>(layout & 0xFFFF); }

bool isItalianName(const wchar_t* languageName) { return isNamed(languageName, L"it", L"ITA"); }

void applyLanguage(const wchar_t* languageName) {
    // Set before the tests, so an unrecognised name still gets the English bitmaps.
    bitmapOffset = ENGLISH_BITMAP_OFFSET;
    if (isItalianName(languageName))
        useCaptions(ITALIAN_CAPTIONS);
    else if (isNamed(languageName, L"en", L"ENG"))
        useCaptions(ENGLISH_CAPTIONS);
}
