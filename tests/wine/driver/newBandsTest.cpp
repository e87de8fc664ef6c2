#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "albumSizes.h"
#include "albumStrings.h"
#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "processWindow.h"
#include "resource.h"
#include "rig.h"
#include "scrolledPage.h"
#include "secondaryWindowPixels.h"
#include "songSound.h"
#include "systemInput.h"

// New bands' players, made from their folders as docs/bands.md tells (tests/album/make-new-band-
// folder.sh, then tools/convert/prepare-album.js and the writer): "trio", three songs and no lyrics at
// all; "dozen", twelve songs with WebP pictures and captions of its own; "twenty", the most;
// "single", one song of a second; "single-picture", one song and one picture.
// Songs last a second or less.
namespace {

constexpr DWORD WINDOW_TIMEOUT_MS = 30000;
constexpr DWORD SONG_TIMEOUT_MS = 45000;  // a second of song, decoded under emulation on a busy machine
constexpr DWORD PAINT_TIMEOUT_MS = 10000;

// The players `make player` made; the page's players of the same folders are tested the same
// way by naming them in the environment.
std::wstring fromEnvironment(const wchar_t* name, const wchar_t* otherwise) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? value : otherwise;
}
const std::wstring TRIO = fromEnvironment(L"VELMORA_TRIO_PLAYER", L"trio-player.exe");
const std::wstring DOZEN = fromEnvironment(L"VELMORA_DOZEN_PLAYER", L"dozen-player.exe");
const wchar_t TWENTY[] = L"twenty-player.exe";
const wchar_t SINGLE[] = L"single-player.exe";
const std::wstring SINGLE_PICTURE = fromEnvironment(L"VELMORA_SINGLE_PICTURE_PLAYER", L"single-picture-player.exe");
const wchar_t ITALIAN[] = L"LC_ALL=it_IT.UTF-8";
const wchar_t ENGLISH[] = L"LC_ALL=en_GB.UTF-8";

// The EP's own words, which a band's player never shows.
const wchar_t* const EP_WORDS[] = {L"Rock", L"demo", L"Demo", L"Text Song", L"Testo Canzon", L"Social Network",
                                   L"Seleziona una Canzone", L"Select a song", L"Velmora"};

// Every text the main window shows: its title, the list's entries and the buttons' captions.
std::vector<std::wstring> shownTexts(HWND window) {
    std::vector<std::wstring> texts = songListEntries(window);
    texts.push_back(windowText(window));
    for (HWND button : childrenOf(window, L"Button")) texts.push_back(windowText(button));
    return texts;
}

void expectNoEpWords(HWND window) {
    for (const std::wstring& text : shownTexts(window))
        for (const wchar_t* word : EP_WORDS)
            EXPECT_EQ(text.find(word), std::wstring::npos) << utf8(text) << " holds the EP's " << utf8(word);
}

// The player's visible top-level window of that class, waited for.
HWND waitForProcessWindow(const PlayerProcess& player, const wchar_t* className) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findProcessWindow(player.id(), className)) != nullptr; }, WINDOW_TIMEOUT_MS);
    return found;
}

// Where the last song was heard through to its end and the first song followed it; -1 if not.
long lastSongThenFirst(const std::vector<HeardSong>& heard, int songs) {
    for (size_t i = heard.size(); i-- > 1;)
        if (heard[i].song == 1 && heard[i - 1].song == songs && heard[i - 1].endFraction > 0.9 &&
            heard[i].startFraction < 0.1 && heard[i].frames > FRAMES_PER_SECOND / 5)
            return static_cast<long>(i);
    return -1;
}

// The last song picked, it plays to its end and the album goes on from its first, which the
// list shows as it starts.
void expectLastSongGoesOnToTheFirst(HWND window, int songs) {
    EXPECT_TRUE(waitUntil([&] { return selectedEntry(window) != songs; }, SONG_TIMEOUT_MS))
        << "the list still shows the last song";
    EXPECT_TRUE(waitUntil([&] { return lastSongThenFirst(heardSongsInCaptures(), songs) >= 0; }, SONG_TIMEOUT_MS))
        << "heard " << describe(heardSongsInCaptures());
}

}  // namespace

TEST(NewBands, ThreeSongsWithoutCaptionsShowTheirTitlesAndNeutralCaptionsOnly) {
    struct Case {
        const wchar_t* locale;
        const wchar_t *heading, *band, *social, *lyrics;
    };
    for (const Case& c : {Case{ITALIAN, L"  Scegli una canzone >", L"Il gruppo", L"Sul web", L"Testi"},
                          Case{ENGLISH, L"  Choose a song >", L"The band", L"On the web", L"Lyrics"}}) {
        SCOPED_TRACE(utf8(c.locale));
        PlayerProcess player(TRIO, L"", {c.locale});
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(windowText(window), L"Trio Senza Parole Player");
        EXPECT_EQ(songListEntries(window),
                  (std::vector<std::wstring>{c.heading, L"  Alba", L"  Mezzogiorno", L"  Tramonto"}));
        expectMainCaptions(window, c.heading, c.band, c.social, c.lyrics, 3);
        expectNoEpWords(window);
    }
}

// An instrumental's lyrics button opens its page, in the album's design, saying that it has no
// words, in the interface's language.
TEST(NewBands, TheLyricsOfAnInstrumentalSayItHasNoWords) {
    struct Case {
        const wchar_t* locale;
        const wchar_t* title;
        int bitmapOffset;
        const wchar_t* part;
        const char* words;
    };
    for (const Case& c : {Case{ITALIAN, L"Testo", ITALIAN_BITMAP_OFFSET, L"lyrics2-it", "strumentale"},
                          Case{ENGLISH, L"Lyrics", ENGLISH_BITMAP_OFFSET, L"lyrics2-en", "Instrumental"}}) {
        SCOPED_TRACE(utf8(c.locale));
        // The page was laid out from the words that say so.
        const std::string words = readFileBytes(albumPath(std::wstring(L"trio\\.rules\\") + c.part + L".instrumental.txt"));
        EXPECT_NE(words.find(c.words), std::string::npos) << words;

        PlayerProcess player(TRIO, L"", {c.locale});
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        pickEntry(window, 2);
        press(window, IDC_LYRICS_BUTTON);
        const HWND lyrics = waitForProcessWindow(player, L"Testo2");
        ASSERT_NE(lyrics, nullptr) << "no lyrics window for song 2";
        EXPECT_EQ(windowText(lyrics), c.title);
        const Picture page = bitmapOfProgram(TRIO, IDB_LYRICS_BASE + 2 + c.bitmapOffset);
        const Picture prepared = bitmapFile(albumPath(std::wstring(L"trio\\") + c.part + L".bmp"));
        ASSERT_FALSE(prepared.pixels.empty());
        EXPECT_TRUE(page.pixels == prepared.pixels) << "the player carries the instrumental page";
        long unlike = -1;
        waitUntil([&] { return (unlike = pixelsUnlikePattern(clientAreaOnScreen(lyrics), page)) == 0; }, PAINT_TIMEOUT_MS);
        EXPECT_EQ(unlike, 0) << "pixels of the lyrics window unlike the instrumental page";
    }
}

TEST(NewBands, ThreeSongsGoFromTheLastBackToTheFirst) {
    clearCaptures();
    PlayerProcess player(TRIO);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 3);
    expectLastSongGoesOnToTheFirst(window, 3);
}

TEST(NewBands, ASinglesOneSongEndsAndStartsAgainFromItsBeginning) {
    clearCaptures();
    PlayerProcess player(SINGLE);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 1);
    EXPECT_TRUE(waitUntil([] { return lastSongThenFirst(heardSongsInCaptures(), 1) >= 0; }, SONG_TIMEOUT_MS))
        << "heard " << describe(heardSongsInCaptures());
    EXPECT_EQ(selectedEntry(window), 1);
}

TEST(NewBands, TwelveSongsShowTheirOwnCaptionsInBothLanguages) {
    struct Case {
        const wchar_t* locale;
        const wchar_t *heading, *band, *social, *lyrics, *lyricsTitle;
    };
    for (const Case& c : {Case{ITALIAN, L"Le nostre lune >", L"Chi siamo", L"Seguici", L"Le parole", L"Parole"},
                          Case{ENGLISH, L"Our moons >", L"Who we are", L"Follow us", L"The words", L"Words"}}) {
        SCOPED_TRACE(utf8(c.locale));
        PlayerProcess player(DOZEN, L"", {c.locale});
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(windowText(window), L"Dozzina & Co. Player");
        std::vector<std::wstring> entries = {c.heading};
        for (int n = 1; n <= 12; ++n) entries.push_back(L"  Luna " + std::to_wstring(n));
        EXPECT_EQ(songListEntries(window), entries);
        expectMainCaptions(window, c.heading, c.band, c.social, c.lyrics, 12);
        expectNoEpWords(window);
        pickEntry(window, 12);
        press(window, IDC_LYRICS_BUTTON);
        const HWND lyrics = waitForProcessWindow(player, L"Testo12");
        ASSERT_NE(lyrics, nullptr) << "no lyrics window for song 12";
        EXPECT_EQ(windowText(lyrics), c.lyricsTitle);
    }
}

namespace {

// The dropped list shows every entry it can inside the window, and scrolls to the others.
void expectDroppedListWithinTheWindow(const PlayerProcess& player, HWND window, int entries) {
    const HWND list = songListOf(window);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    const HWND dropped = waitForProcessWindow(player, L"ComboLBox");
    ASSERT_NE(dropped, nullptr) << "the list did not drop";
    RECT shown;
    RECT client;
    GetWindowRect(dropped, &shown);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_LE(shown.bottom, client.bottom) << "the dropped list runs off the window";
    EXPECT_EQ(SendMessageW(dropped, LB_GETCOUNT, 0, 0), entries);
    const LRESULT itemHeight = SendMessageW(dropped, LB_GETITEMHEIGHT, 0, 0);
    ASSERT_GT(itemHeight, 0);
    if ((shown.bottom - shown.top) / itemHeight < entries) {
        EXPECT_NE(GetWindowLongW(dropped, GWL_STYLE) & WS_VSCROLL, 0) << "some entries hidden, and no scroll bar";
        SendMessageW(dropped, LB_SETTOPINDEX, entries - 1, 0);
        EXPECT_GT(SendMessageW(dropped, LB_GETTOPINDEX, 0, 0), 0) << "the list does not scroll to the last title";
    }
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
}

// The End key takes the list, which has the focus, to its last entry, as a person would; that
// song plays to its end and the album goes on from its first.
void expectEndKeyPlaysTheLastSongThenTheFirst(HWND window, int songs) {
    const HWND list = songListOf(window);
    PostMessageW(list, WM_KEYDOWN, VK_END, 0);
    PostMessageW(list, WM_KEYUP, VK_END, 0xC0000001);
    ASSERT_TRUE(waitUntil([&] { return selectedEntry(window) == songs; }, WINDOW_TIMEOUT_MS))
        << "the End key left the list at entry " << selectedEntry(window);
    expectLastSongGoesOnToTheFirst(window, songs);
}

}  // namespace

TEST(NewBands, TwelveSongsAreAllWithinReachAndTheLastGoesOnToTheFirst) {
    clearCaptures();
    PlayerProcess player(DOZEN);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    expectDroppedListWithinTheWindow(player, window, 13);
    expectEndKeyPlaysTheLastSongThenTheFirst(window, 12);
}

// Twenty songs, the most: the dropped list of twenty-one entries would run off the window, so it
// ends inside it and scrolls.
TEST(NewBands, TwentySongsScrollWithinTheWindowAndTheLastGoesOnToTheFirst) {
    clearCaptures();
    PlayerProcess player(TWENTY);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(songListEntries(window).size(), 21u);
    const HWND list = songListOf(window);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    const HWND dropped = waitForProcessWindow(player, L"ComboLBox");
    ASSERT_NE(dropped, nullptr);
    RECT shown;
    GetWindowRect(dropped, &shown);
    EXPECT_LT((shown.bottom - shown.top) / SendMessageW(dropped, LB_GETITEMHEIGHT, 0, 0), 21)
        << "all twenty-one entries shown: the list runs off the window";
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    expectDroppedListWithinTheWindow(player, window, 21);
    expectEndKeyPlaysTheLastSongThenTheFirst(window, 20);
}

// The largest difference of one colour channel between two pictures over a patch.
int channelDifference(const Picture& a, const Picture& b, int left, int top, int side) {
    int most = 0;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            for (int shift : {0, 8, 16}) {
                const int d = static_cast<int>((a.at(x, y) >> shift) & 0xff) - static_cast<int>((b.at(x, y) >> shift) & 0xff);
                most = std::max(most, d < 0 ? -d : d);
            }
    return most;
}

// A single as a band ships it, one song and one wide picture (its skin): the band window shows
// a page in the album's design, the lyrics pages' own background where no name is drawn, in both
// languages; the lyrics window the instrumental's page; and the song, once it ends, comes again.
TEST(NewBands, ASingleOfOneSongAndOnePictureShowsTheAlbumsPagesAndPlaysOn) {
    struct Case {
        const wchar_t* locale;
        const wchar_t *bandTitle, *lyricsTitle;
        int bitmapOffset;
    };
    for (const Case& c : {Case{ITALIAN, L"Il gruppo", L"Testo", ITALIAN_BITMAP_OFFSET},
                          Case{ENGLISH, L"The band", L"Lyrics", ENGLISH_BITMAP_OFFSET}}) {
        SCOPED_TRACE(utf8(c.locale));
        const Picture bandPage = bitmapOfProgram(SINGLE_PICTURE, IDB_BAND + c.bitmapOffset);
        const Picture lyricsPage = bitmapOfProgram(SINGLE_PICTURE, IDB_LYRICS_BASE + 1 + c.bitmapOffset);
        ASSERT_FALSE(bandPage.pixels.empty());
        ASSERT_FALSE(lyricsPage.pixels.empty());
        // Above the band page's names and beside the lyrics page's title: the background alone.
        EXPECT_LE(channelDifference(bandPage, lyricsPage, 190, 12, 16), 12) << "the band page is not in the album's design";

        PlayerProcess player(SINGLE_PICTURE, L"", {c.locale});
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        press(window, IDC_BAND_BUTTON);
        const HWND band = waitForProcessWindow(player, L"myParentClass2");
        ASSERT_NE(band, nullptr) << "no band window";
        EXPECT_EQ(windowText(band), c.bandTitle);
        long unlike = -1;
        waitUntil([&] { return (unlike = pixelsUnlikePattern(clientAreaOnScreen(band), bandPage)) == 0; }, PAINT_TIMEOUT_MS);
        EXPECT_EQ(unlike, 0) << "pixels of the band window unlike the band page";

        pickEntry(window, 1);
        press(window, IDC_LYRICS_BUTTON);
        const HWND lyrics = waitForProcessWindow(player, L"Testo1");
        ASSERT_NE(lyrics, nullptr) << "no lyrics window";
        EXPECT_EQ(windowText(lyrics), c.lyricsTitle);
        unlike = -1;
        waitUntil([&] { return (unlike = pixelsUnlikePattern(clientAreaOnScreen(lyrics), lyricsPage)) == 0; }, PAINT_TIMEOUT_MS);
        EXPECT_EQ(unlike, 0) << "pixels of the lyrics window unlike the instrumental page";
    }
    clearCaptures();
    PlayerProcess player(SINGLE_PICTURE);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 1);
    EXPECT_TRUE(waitUntil([&] { return lastSongThenFirst(heardSongsInCaptures(), 1) >= 0; }, SONG_TIMEOUT_MS))
        << "heard " << describe(heardSongsInCaptures());
}

// The command line's single carries the band page the album rules drew, of the band's name
// (the folder's, as it gives no album.conf): the names it is drawn from give it.
TEST(NewBands, TheSinglesBandPageIsTheOneTheRulesDrew) {
    const std::string drawn = readFileBytes(albumPath(L"single-picture\\.rules\\band-page.json"));
    EXPECT_NE(drawn.find("\"band\":\"single-picture-folder\""), std::string::npos) << drawn;
    for (const auto& [offset, part] : {std::pair{ITALIAN_BITMAP_OFFSET, L"single-picture\\band-it.bmp"},
                                       std::pair{ENGLISH_BITMAP_OFFSET, L"single-picture\\band-en.bmp"}}) {
        const Picture carried = bitmapOfProgram(L"single-picture-player.exe", IDB_BAND + offset);
        const Picture prepared = bitmapFile(albumPath(part));
        ASSERT_FALSE(prepared.pixels.empty());
        EXPECT_TRUE(carried.pixels == prepared.pixels) << utf8(part);
    }
}

// The dozen's song 6 in English is the 60 lines of tests/album/long-lyrics.txt, given as words:
// one page taller than the window, whose last lines the wheel and the keys both bring on screen.
TEST(NewBands, ASongOfSixtyLinesGivenAsWordsScrollsToItsLastLinesByWheelAndKeys) {
    const Picture page = bitmapOfProgram(DOZEN, IDB_LYRICS_BASE + 6 + ENGLISH_BITMAP_OFFSET);
    ASSERT_FALSE(page.pixels.empty()) << "song 6's English page not found in the player";
    ASSERT_EQ(page.width, PAGE_WIDTH);
    ASSERT_GT(page.height, PAGE_HEIGHT);
    PlayerProcess player(DOZEN, L"", {ENGLISH});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 6);
    press(window, IDC_LYRICS_BUTTON);
    const HWND lyrics = waitForProcessWindow(player, L"Testo6");
    ASSERT_NE(lyrics, nullptr) << "no lyrics window for song 6";
    RECT client;
    GetClientRect(lyrics, &client);
    const int lastRow = page.height - client.bottom;
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0) << "the page does not open at its top";

    ASSERT_TRUE(bringToFront(lyrics));
    turnWheelAt(clientCentre(lyrics), 100);  // more notches than the page holds
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "the wheel does not bring the last lines on screen";
    typeKey(VK_HOME);
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0) << "Home does not show the page's top";
    typeKey(VK_END);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "End does not bring the last lines on screen";
    typeKey(VK_HOME);
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0);
    holdKey(VK_NEXT, 40);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "Page Down does not bring the last lines on screen";
}
