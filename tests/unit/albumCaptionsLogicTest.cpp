/*
 * Checks that an album's own captions replace the language's captions one by one, and that the
 * rest stay as applyLanguage left them. Each table row pairs a language name and the album's
 * strings with the seven captions expected. For each row the test restores the captions, applies
 * the language, then applies the album's strings through a lookup that records the identifiers
 * asked for. That order matters, because the captions are globals that would otherwise carry over
 * from one row to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "albumCaptionsLogic.h"
#include "captions.h"
#include "savedCaptions.h"
#include "languageLogic.h"

namespace {

using Texts = std::map<int, std::wstring>;  // the album's strings by identifier
using CaptionTexts = std::vector<std::wstring>;  // in caption index order

// The order is the caption index that an identifier adds to its base: entry 4 is bandWindowTitle,
// 2020 in Italian and 2036 in English.
CaptionTexts currentCaptions() {
    return {songListHeading, bandButtonCaption, socialButtonCaption, lyricsButtonCaption,
            bandWindowTitle, lyricsWindowTitle, noSongMessage};
}

const CaptionTexts ITALIAN = {L"  Seleziona la Canzone Demo >", L"Il Gruppo Rock", L"Social Network",
                              L"Testo Canzoni", L"Il Gruppo Rock", L"Testo Canzone",
                              L"Seleziona una Canzone per leggerne il Testo"};
const CaptionTexts ENGLISH = {L"  Select demo Song >", L"The Rock Group", L"Social Network", L"Text Songs",
                              L"The Rock Group", L"Text Song", L"Select a song to read the text"};
// Differs from ENGLISH in the heading alone. These are the captions left standing when the
// language name is not recognised, such as fr or an empty one.
const CaptionTexts DEFAULTS = {L"  Select Song >", L"The Rock Group", L"Social Network", L"Text Songs",
                               L"The Rock Group", L"Text Song", L"Select a song to read the text"};

// Works on its own copy, so the shared tables stay unchanged for the other rows. An index must lie
// within the seven captions, as it is not checked.
CaptionTexts with(CaptionTexts captions, std::map<int, std::wstring> changes) {
    for (const auto& [index, text] : changes) captions[index] = text;
    return captions;
}

// A solo singer's album: both languages, and a heading in Italian only.
const Texts SOLO = {{IDS_ITALIAN_CAPTIONS + 0, L"  Scegli >"},
                    {IDS_ITALIAN_CAPTIONS + 1, L"La Cantante"},
                    {IDS_ITALIAN_CAPTIONS + 4, L"La Cantante"},
                    {IDS_ENGLISH_CAPTIONS + 1, L"The Singer"},
                    {IDS_ENGLISH_CAPTIONS + 4, L"The Singer"},
                    {IDS_ENGLISH_CAPTIONS + 6, L"Pick a song"}};
// An album that gives every caption in English and none in Italian.
Texts everyEnglishCaption() {
    Texts texts;
    for (int index = 0; index < CAPTION_COUNT; ++index) texts[IDS_ENGLISH_CAPTIONS + index] = L"E" + std::to_wstring(index);
    return texts;
}

struct Case {
    const char* situation;
    const wchar_t* languageName;
    Texts album;
    CaptionTexts expected;
};

// The rows copy SOLO and the caption tables while this array is built, so those must be defined
// above it.
const Case CASES[] = {
    {"Italian, album without captions", L"it", {}, ITALIAN},
    {"English, album without captions", L"en", {}, ENGLISH},
    {"no language recognised, album without captions", L"fr", {}, DEFAULTS},
    {"Italian, the album's Italian captions", L"ITA", SOLO,
     with(ITALIAN, {{0, L"  Scegli >"}, {1, L"La Cantante"}, {4, L"La Cantante"}})},
    {"English, the album's English captions", L"ENG", SOLO,
     with(ENGLISH, {{1, L"The Singer"}, {4, L"The Singer"}, {6, L"Pick a song"}})},
    {"no language recognised: the album's English captions, as the English bitmaps",
     L"de", SOLO, with(DEFAULTS, {{1, L"The Singer"}, {4, L"The Singer"}, {6, L"Pick a song"}})},
    {"no layout at all: the album's English captions", L"", SOLO,
     with(DEFAULTS, {{1, L"The Singer"}, {4, L"The Singer"}, {6, L"Pick a song"}})},
    {"Italian, the album gives English captions only", L"it", everyEnglishCaption(), ITALIAN},
    {"English, every caption the album's", L"en", everyEnglishCaption(),
     {L"E0", L"E1", L"E2", L"E3", L"E4", L"E5", L"E6"}},
};

using AlbumCaptions = SavedCaptions;

// A null from the lookup means the album has no such string, and the language's caption stays. The
// Italian row with an English-only album shows that there is no fallback between languages: its
// seven lookups all miss.
TEST_F(AlbumCaptions, ReplaceTheLanguagesCaptionsOnlyWhereTheAlbumGivesThem) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        restore();
        applyLanguage(c.languageName);
        std::vector<int> asked;
        applyAlbumCaptions(c.languageName, [&](int id) -> const wchar_t* {
            asked.push_back(id);
            const auto found = c.album.find(id);
            return found == c.album.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(currentCaptions(), c.expected);
        EXPECT_EQ(asked.size(), static_cast<size_t>(CAPTION_COUNT)) << "each caption is asked for once";
    }
}

// The names match exactly, case included: It and ita get the English base, just as unknown and
// empty names do.
TEST(AlbumCaptionBase, ItalianForTheItalianNamesElseEnglish) {
    EXPECT_EQ(albumCaptionBase(L"it"), IDS_ITALIAN_CAPTIONS);
    EXPECT_EQ(albumCaptionBase(L"ITA"), IDS_ITALIAN_CAPTIONS);
    for (const wchar_t* name : {L"en", L"ENG", L"fr", L"", L"It", L"ita"}) EXPECT_EQ(albumCaptionBase(name), IDS_ENGLISH_CAPTIONS);
}

}  // namespace
