#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albumStrings.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"

// Players written from one template with different albums (tests/albums.cmake): the EP's texts in
// velmora-player and tones-player, a solo singer's names, addresses and captions
// (tests/album-texts/captions.json) in captions-player.
namespace {

constexpr DWORD WINDOW_TIMEOUT_MS = 60000;

struct Captions {
    const wchar_t* heading;
    const wchar_t* bandButton;
    const wchar_t* socialButton;
    const wchar_t* lyricsButton;
    const wchar_t* bandWindow;
    const wchar_t* lyricsWindow;
    const wchar_t* noSong;
};

// captions.json gives every caption but the social button's, in both languages.
const Captions SOLO_ITALIAN = {L"  Scegli una Canzone >", L"La Cantante", L"Social Network", L"Le Parole",
                               L"La Cantante", L"Le Parole", L"Scegli una canzone per leggerne le parole"};
const Captions SOLO_ENGLISH = {L"  Pick a Song >", L"The Singer", L"Social Network", L"The Words",
                               L"The Singer", L"The Words", L"Pick a song to read its words"};
// The built-in ones, which a player whose album gives none shows.
const Captions BUILT_IN_ITALIAN = {L"  Seleziona la Canzone Demo >", L"Il Gruppo Rock", L"Social Network",
                                   L"Testo Canzoni", L"Il Gruppo Rock", L"Testo Canzone",
                                   L"Seleziona una Canzone per leggerne il Testo"};
const Captions BUILT_IN_ENGLISH = {L"  Select demo Song >", L"The Rock Group", L"Social Network", L"Text Songs",
                                   L"The Rock Group", L"Text Song", L"Select a song to read the text"};

void closeWindow(HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    waitUntil([window] { return !IsWindow(window); }, WINDOW_TIMEOUT_MS);
}

// Every caption as the player shows it under a locale: the main window's, the no-song message,
// the band window's and song 1's lyrics window's titles.
void expectCaptions(const wchar_t* program, const wchar_t* locale, const Captions& expected) {
    SCOPED_TRACE(utf8(std::wstring(program) + L" under " + locale));
    PlayerProcess player(program, L"", {std::wstring(L"LC_ALL=") + locale});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    ASSERT_NO_FATAL_FAILURE(expectMainCaptions(window, expected.heading, expected.bandButton, expected.socialButton,
                                               expected.lyricsButton));

    press(window, IDC_LYRICS_BUTTON);
    const HWND box = player.waitForWindow(L"#32770", WINDOW_TIMEOUT_MS);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(messageTexts(box), std::vector<std::wstring>{expected.noSong});
    closeWindow(box);

    press(window, IDC_BAND_BUTTON);
    const HWND band = player.waitForWindow(L"myParentClass2", WINDOW_TIMEOUT_MS);
    ASSERT_NE(band, nullptr) << "no band window";
    EXPECT_EQ(windowText(band), expected.bandWindow);
    closeWindow(band);

    pickEntry(window, 1);
    press(window, IDC_LYRICS_BUTTON);
    const HWND lyrics = player.waitForWindow(L"Testo1", WINDOW_TIMEOUT_MS);
    ASSERT_NE(lyrics, nullptr) << "no lyrics window";
    EXPECT_EQ(windowText(lyrics), expected.lyricsWindow);
}

// Whether the file holds `text` in UTF-16, as its string table and version block would.
bool fileHoldsText(const std::wstring& program, const std::wstring& text) {
    const std::string bytes = readFileBytes(windowsBinPath(program));
    const std::string wide(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes.find(wide) != std::string::npos;
}

}  // namespace

TEST(AlbumTexts, AnAlbumsOwnCaptionsShowInItalianAndEnglishAndTheMissingOneStays) {
    expectCaptions(L"captions-player.exe", L"it_IT.UTF-8", SOLO_ITALIAN);
    expectCaptions(L"captions-player.exe", L"en_GB.UTF-8", SOLO_ENGLISH);
}

TEST(AlbumTexts, WithNoLanguageRecognisedTheAlbumsEnglishCaptionsShow) {
    expectCaptions(L"captions-player.exe", L"fr_FR.UTF-8", SOLO_ENGLISH);
}

TEST(AlbumTexts, AnAlbumWithoutCaptionsShowsTheBuiltInOnes) {
    expectCaptions(L"tones-player.exe", L"it_IT.UTF-8", BUILT_IN_ITALIAN);
    expectCaptions(L"tones-player.exe", L"en_GB.UTF-8", BUILT_IN_ENGLISH);
}

// Written one after the other from the one template: each carries its own names and addresses and
// nothing of the other's, and opens its own pages.
TEST(AlbumTexts, TwoPlayersFromOneTemplateCarryOnlyTheirOwnNamesAndAddresses) {
    const std::wstring players[] = {L"captions-player.exe", L"tones-player.exe"};
    const int ids[] = {IDS_MAIN_WINDOW_TITLE, IDS_SONG_TITLE_BASE + 1, IDS_SONG_TITLE_BASE + 5, IDS_SOCIAL_PAGE,
                       IDS_PLAYER_PAGE};
    for (int own = 0; own < 2; ++own) {
        const std::wstring& program = players[own];
        const std::wstring& other = players[1 - own];
        SCOPED_TRACE(utf8(program));
        for (int id : ids) {
            const std::wstring text = albumString(program, id);
            ASSERT_FALSE(text.empty()) << "string " << id;
            EXPECT_NE(text, albumString(other, id)) << "string " << id;
            EXPECT_FALSE(fileHoldsText(other, text)) << utf8(other) << " holds " << utf8(text);
        }

        DeleteFileW(rigPath(L"urls.log").c_str());
        PlayerProcess player(program);
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(windowText(window), albumString(program, IDS_MAIN_WINDOW_TITLE));
        const std::vector<std::wstring> entries = songListEntries(window);
        ASSERT_EQ(entries.size(), 6u);
        for (int n = 1; n <= SONG_COUNT; ++n) EXPECT_EQ(entries[n], albumString(program, IDS_SONG_TITLE_BASE + n));
        press(window, IDC_SOCIAL_BUTTON);
        ASSERT_TRUE(waitUntil([] { return loggedAddresses().size() >= 2; }, WINDOW_TIMEOUT_MS))
            << loggedAddresses().size() << " addresses opened";
        const std::vector<std::string> expected = {utf8(albumString(program, IDS_SOCIAL_PAGE)),
                                                   utf8(albumString(program, IDS_PLAYER_PAGE))};
        EXPECT_EQ(loggedAddresses(), expected);
    }
}
