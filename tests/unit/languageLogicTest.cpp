/*
 * Checks the two steps of choosing a language: picking the keyboard layout that decides, and
 * setting the captions for a language name. The first step is tested on plain arrays, with a
 * callback that says which layout is active and notes what it was asked. The second writes to
 * caption variables shared by the whole program, so the test copies them into a Captions value to
 * compare them with a full expected set. It calls restore() before each name, so that one case
 * does not lean on the one before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "captions.h"
#include "savedCaptions.h"
#include "languageLogic.h"

namespace {

// The low 16 bits are the language identifier the tests expect back: 0xF0020409 gives 0x0409, the
// same as plain US English.
constexpr std::uintptr_t ITALIAN = 0x04100410;
constexpr std::uintptr_t US_ENGLISH = 0x04090409;
constexpr std::uintptr_t US_DVORAK = 0xF0020409;  // a layout variant: its device word differs
constexpr std::uintptr_t UK_ENGLISH = 0x08090809;
constexpr std::uintptr_t FRENCH = 0x040C040C;
constexpr std::uintptr_t GERMAN = 0x04070407;

struct LayoutCase {
    const char* situation;
    std::vector<std::uintptr_t> layouts;
    std::uintptr_t active;
    int decidingIndex;
    std::uint16_t languageId;
};

// With the active layout at 0 and 2, index 2 is expected: the last match wins. With no match the
// first layout decides, so index 0 gives French, 0x040C.
const LayoutCase LAYOUT_CASES[] = {
    {"the only layout", {ITALIAN}, ITALIAN, 0, 0x0410},
    {"the active layout comes first", {ITALIAN, US_ENGLISH, FRENCH}, ITALIAN, 0, 0x0410},
    {"the active layout stands in the middle", {US_ENGLISH, ITALIAN, FRENCH}, ITALIAN, 1, 0x0410},
    {"the active layout comes last", {US_ENGLISH, FRENCH, UK_ENGLISH}, UK_ENGLISH, 2, 0x0809},
    {"the active layout is listed twice", {US_ENGLISH, FRENCH, US_ENGLISH, GERMAN}, US_ENGLISH, 2, 0x0409},
    {"no listed layout is active", {FRENCH, ITALIAN, US_ENGLISH}, GERMAN, 0, 0x040C},
    {"the active layout is a variant", {ITALIAN, US_DVORAK}, US_DVORAK, 1, 0x0409},
};

TEST(LanguageChoice, TheActiveLayoutDecidesWhereverItStandsElseTheFirst) {
    for (const LayoutCase& c : LAYOUT_CASES) {
        SCOPED_TRACE(c.situation);
        std::vector<std::uintptr_t> asked;
        // The callback notes each layout before answering, so a search that stopped at the first
        // match would leave a shorter list and fail.
        const int index = decidingLayoutIndex(c.layouts.data(), static_cast<int>(c.layouts.size()),
                                              [&](std::uintptr_t layout) {
                                                  asked.push_back(layout);
                                                  return layout == c.active;
                                              });
        EXPECT_EQ(index, c.decidingIndex);
        EXPECT_EQ(asked, c.layouts) << "every layout is asked about, in order";
        // Stops the test before a negative index, such as one meaning no layout, could be used to
        // read the vector.
        ASSERT_GE(index, 0);
        EXPECT_EQ(languageIdOfLayout(c.layouts[index]), c.languageId);
    }
}

TEST(LanguageChoice, AnEmptyLayoutListDecidesNothingAndReadsNothing) {
    int asked = 0;
    const std::uintptr_t* noLayouts = nullptr;
    // The callback would answer true, so a single call would both raise the count and offer a
    // layout to choose. The null pointer makes any read of the list fail as well.
    EXPECT_EQ(decidingLayoutIndex(noLayouts, 0, [&](std::uintptr_t) { return ++asked, true; }), NO_LAYOUT);
    EXPECT_EQ(asked, 0);
}

// A copy of the captions and the bitmap offset at one moment. A new field must also go into the
// comparison, the printing and currentCaptions, or a difference in it would pass unseen.
struct Captions {
    std::wstring songListHeading, bandButton, socialButton, lyricsButton, bandWindow, lyricsWindow, noSong;
    std::int32_t bitmapOffset;
    bool operator==(const Captions& other) const {
        return songListHeading == other.songListHeading && bandButton == other.bandButton &&
               socialButton == other.socialButton && lyricsButton == other.lyricsButton &&
               bandWindow == other.bandWindow && lyricsWindow == other.lyricsWindow && noSong == other.noSong &&
               bitmapOffset == other.bitmapOffset;
    }
};

std::ostream& operator<<(std::ostream& out, const Captions& c) {
    // Cuts each wide character down to a char, which is enough for the plain ASCII texts compared
    // here and serves only failure messages.
    const auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    return out << '"' << narrow(c.songListHeading) << "\" \"" << narrow(c.bandButton) << "\" \""
               << narrow(c.socialButton) << "\" \"" << narrow(c.lyricsButton) << "\" \"" << narrow(c.bandWindow)
               << "\" \"" << narrow(c.lyricsWindow) << "\" \"" << narrow(c.noSong) << "\" " << c.bitmapOffset;
}

// The values are matched to the fields by position, and most are strings, so two swapped names
// would still compile.
Captions currentCaptions() {
    return {songListHeading, bandButtonCaption, socialButtonCaption, lyricsButtonCaption,
            bandWindowTitle, lyricsWindowTitle, noSongMessage,       bitmapOffset};
}

const Captions ITALIAN_SET = {L"  Seleziona la Canzone Demo >", L"Il Gruppo Rock", L"Social Network",
                              L"Testo Canzoni", L"Il Gruppo Rock", L"Testo Canzone",
                              L"Seleziona una Canzone per leggerne il Testo", 0};
const Captions ENGLISH_SET = {L"  Select demo Song >", L"The Rock Group", L"Social Network",
                              L"Text Songs", L"The Rock Group", L"Text Song",
                              L"Select a song to read the text", 100};
// Differs from the English set in the song list heading alone, so that one text tells a fallback
// from a real match on English.
const Captions DEFAULTS = {L"  Select Song >", L"The Rock Group", L"Social Network",
                           L"Text Songs", L"The Rock Group", L"Text Song",
                           L"Select a song to read the text", 100};

using ApplyLanguage = SavedCaptions;

struct NameCase {
    const wchar_t* languageName;
    const Captions* expected;
};

// Matching is exact: a change of case, as in "It" or "ita", a trailing space or a longer word all
// lead to the defaults.
const NameCase NAME_CASES[] = {
    {L"it", &ITALIAN_SET}, {L"ITA", &ITALIAN_SET}, {L"en", &ENGLISH_SET}, {L"ENG", &ENGLISH_SET},
    {L"fr", &DEFAULTS},    {L"", &DEFAULTS},       {L"It", &DEFAULTS},    {L"english", &DEFAULTS},
    {L"ita", &DEFAULTS},   {L"eng", &DEFAULTS},    {L"it ", &DEFAULTS},
};

TEST_F(ApplyLanguage, ItalianOrEnglishByExactNameAndTheDefaultsForAnyOther) {
    ASSERT_EQ(currentCaptions(), DEFAULTS) << "the program starts with the defaults";
    for (const NameCase& c : NAME_CASES) {
        const std::wstring name = c.languageName;
        SCOPED_TRACE("language name \"" + std::string(name.begin(), name.end()) + "\"");
        restore();
        bitmapOffset = -1;  // so that the offset shows it was written
        applyLanguage(c.languageName);
        // An unknown name has to write as well: for "fr" the offset must go from -1 to 100, so
        // returning early without touching anything fails.
        EXPECT_EQ(currentCaptions(), *c.expected);
    }
}

}  // namespace
