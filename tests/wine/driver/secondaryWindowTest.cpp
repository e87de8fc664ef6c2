#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albumSizes.h"
#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"
#include "secondaryWindowPixels.h"

// The long-second album's second song lasts 12 seconds, so it is still playing while the band
// and lyrics windows open and close over it, even at the rig's four times real speed.
namespace {

const wchar_t PLAYER[] = L"long-second-player.exe";
constexpr DWORD SONG_TIMEOUT_MS = 60000;
// A safety net: a window opens after its song's decode, which a busy emulated machine can hold
// up for well over half a minute.
constexpr DWORD WINDOW_TIMEOUT_MS = 120000;
constexpr DWORD PAINT_TIMEOUT_MS = 10000;

const wchar_t* const SECONDARY_CLASSES[] = {L"myParentClass2", L"Testo1", L"Testo2", L"Testo3", L"Testo4", L"Testo5"};

struct Language {
    const wchar_t* locale;  // Wine takes the user's keyboard layout from it
    const wchar_t* bandWindowTitle;
    const wchar_t* lyricsWindowTitle;
    const wchar_t* noSongMessage;
    int bitmapOffset;
};

const Language ITALIAN = {L"it_IT.UTF-8", L"Il Gruppo Rock", L"Testo Canzone",
                          L"Seleziona una Canzone per leggerne il Testo", ITALIAN_BITMAP_OFFSET};
const Language ENGLISH = {L"en_GB.UTF-8", L"The Rock Group", L"Text Song", L"Select a song to read the text",
                          ENGLISH_BITMAP_OFFSET};

// A player just started under a language, and its main window.
struct Started {
    explicit Started(const Language& language)
        : player(PLAYER, L"", {std::wstring(L"LC_ALL=") + language.locale}),
          window(player.waitForWindow(L"myWindowClass")) {}
    PlayerProcess player;
    HWND window;
};

// A click on a button of the main window. Posted: the command may run a message box's loop.
void closeWithCloseBox(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

bool waitUntilGone(HWND window) {
    return waitUntil([&] { return !IsWindow(window); }, WINDOW_TIMEOUT_MS);
}

bool isSecondaryClass(const std::wstring& className) {
    for (const wchar_t* secondary : SECONDARY_CLASSES)
        if (className == secondary) return true;
    return false;
}

struct WindowSearch {
    DWORD processId;
    HWND other;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK matchSecondaryWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || window == search.other || !isSecondaryClass(windowClass(window)) ||
        (search.visibleOnly && !IsWindowVisible(window)))
        return TRUE;
    search.found = window;
    return FALSE;
}

// Any band or lyrics window of the player, shown or not.
HWND anySecondaryWindow(const PlayerProcess& player) {
    WindowSearch search = {player.id(), nullptr, false, nullptr};
    EnumWindows(matchSecondaryWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The band or lyrics window that shows next, other than `other`.
HWND waitForSecondaryWindow(const PlayerProcess& player, HWND other = nullptr) {
    WindowSearch search = {player.id(), other, true, nullptr};
    waitUntil([&] {
        EnumWindows(matchSecondaryWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, WINDOW_TIMEOUT_MS);
    return search.found;
}

// Opens song 2's lyrics window with the song picked.
HWND openSecondSongsLyrics(const Started& started) {
    pickEntry(started.window, 2);
    press(started.window, IDC_LYRICS_BUTTON);
    return waitForSecondaryWindow(started.player);
}

struct Look {
    std::wstring className;
    const wchar_t* title;
    LONG style;
    DWORD classStyle;
    int bitmapId;
};

Look lyricsLook(const Language& language, int song) {
    return {L"Testo" + std::to_wstring(song), language.lyricsWindowTitle,
            WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, IDB_LYRICS_BASE + song + language.bitmapOffset};
}

Look bandLook(const Language& language) {
    return {L"myParentClass2", language.bandWindowTitle, WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
            CS_HREDRAW | CS_VREDRAW, IDB_BAND + language.bitmapOffset};
}

// Its class, title, styles, owner, size and place, and the picture its background shows.
void expectSecondaryWindow(HWND window, const Look& look) {
    EXPECT_EQ(windowClass(window), look.className);
    EXPECT_EQ(windowText(window), look.title);
    // The system adds the sibling clipping of every top-level window and the edge of a caption.
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & ~WS_CLIPSIBLINGS, look.style);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_CONTROLPARENT);
    EXPECT_EQ(GetClassLongW(window, GCL_STYLE), look.classStyle);
    EXPECT_EQ(GetClassLongW(window, GCL_CBCLSEXTRA), 0u);
    EXPECT_EQ(GetClassLongW(window, GCL_CBWNDEXTRA), 0u);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

    expectPlacedAtDesktopOrigin(window, PAGE_WIDTH, PAGE_HEIGHT);

    const Picture page = bitmapOfProgram(PLAYER, look.bitmapId);
    ASSERT_FALSE(page.pixels.empty()) << "bitmap " << look.bitmapId << " not found in the player";
    long unlike = -1;
    // Polled: the window paints its background some time after it shows.
    waitUntil([&] {
        unlike = pixelsUnlikePattern(clientAreaOnScreen(window), page);
        return unlike == 0;
    }, PAINT_TIMEOUT_MS);
    EXPECT_EQ(unlike, 0) << "pixels of the client area unlike bitmap " << look.bitmapId;
}

std::vector<int> buttonIds(HWND box) {
    std::vector<int> ids;
    for (HWND button : childrenOf(box, L"Button")) ids.push_back(GetDlgCtrlID(button));
    return ids;
}

long framesHeard(const std::vector<HeardSong>& heard) {
    long frames = 0;
    for (const auto& stretch : heard) frames += stretch.frames;
    return frames;
}

// Song 2 from its beginning, and each song after it played to its end and followed by the next,
// as when nothing but the end of a song ever changes what plays.
bool playedOnWithoutABreak(const std::vector<HeardSong>& heard) {
    if (heard.empty() || heard.front().song != 2) return false;
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i].startFraction > 0.1) return false;
        if (i + 1 < heard.size() && (heard[i].endFraction < 0.9 || heard[i + 1].song != heard[i].song % 5 + 1))
            return false;
    }
    return true;
}

}  // namespace

TEST(LyricsWindow, WithNoSongSelectedShowsTheMessageOfTheLanguageAndOpensNothing) {
    struct Case {
        const Language* language;
        bool pickSongThenHeading;  // else nothing was ever picked
    };
    for (const Case& test : {Case{&ITALIAN, false}, Case{&ENGLISH, true}}) {
        SCOPED_TRACE(testing::Message() << "locale " << test.language->locale << ", heading picked "
                                        << test.pickSongThenHeading);
        Started started(*test.language);
        ASSERT_NE(started.window, nullptr);
        HWND lyrics = nullptr;
        if (test.pickSongThenHeading) {
            lyrics = openSecondSongsLyrics(started);
            ASSERT_NE(lyrics, nullptr);
            pickEntry(started.window, 0);
        }

        press(started.window, IDC_LYRICS_BUTTON);
        const HWND box = started.player.waitForWindow(L"#32770", WINDOW_TIMEOUT_MS);
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(windowText(box), L"") << "its caption";
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
        EXPECT_EQ(messageTexts(box), std::vector<std::wstring>{test.language->noSongMessage});
        EXPECT_EQ(buttonIds(box), std::vector<int>{IDOK});
        if (lyrics) EXPECT_FALSE(IsWindow(lyrics)) << "the open lyrics window stays open";
        EXPECT_EQ(anySecondaryWindow(started.player), nullptr) << windowClass(anySecondaryWindow(started.player));

        PostMessageW(childrenOf(box, L"Button").front(), BM_CLICK, 0, 0);
        EXPECT_TRUE(waitUntilGone(box)) << "OK does not close the message";
        EXPECT_EQ(anySecondaryWindow(started.player), nullptr);
    }
}

TEST(LyricsWindow, WithTheSecondSongPlayingShowsItsPageInTheLanguageWhereTheMainWindowOpened) {
    for (const Language* language : {&ITALIAN, &ENGLISH}) {
        SCOPED_TRACE(language->locale);
        clearCaptures();
        Started started(*language);
        ASSERT_NE(started.window, nullptr);
        pickEntry(started.window, 2);
        ASSERT_TRUE(waitUntilHeard(2, 0.5, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());

        press(started.window, IDC_LYRICS_BUTTON);
        const HWND lyrics = waitForSecondaryWindow(started.player);
        ASSERT_NE(lyrics, nullptr) << "no lyrics window";
        expectSecondaryWindow(lyrics, lyricsLook(*language, 2));
    }
}

TEST(BandWindow, ReplacesAnOpenLyricsWindowAtTheSamePlace) {
    Started started(ITALIAN);
    ASSERT_NE(started.window, nullptr);
    const HWND lyrics = openSecondSongsLyrics(started);
    ASSERT_NE(lyrics, nullptr);
    ASSERT_EQ(windowClass(lyrics), L"Testo2");

    press(started.window, IDC_BAND_BUTTON);
    const HWND band = waitForSecondaryWindow(started.player, lyrics);
    ASSERT_NE(band, nullptr) << "no band window";
    EXPECT_FALSE(IsWindow(lyrics)) << "the lyrics window stays open";
    expectSecondaryWindow(band, bandLook(ITALIAN));
}

TEST(LyricsWindow, ClosedWithItsCloseBoxOpensAFreshOneOnTheNextPress) {
    Started started(ENGLISH);
    ASSERT_NE(started.window, nullptr);
    const HWND first = openSecondSongsLyrics(started);
    ASSERT_NE(first, nullptr);
    closeWithCloseBox(first);
    ASSERT_TRUE(waitUntilGone(first)) << "the close box does not close it";
    EXPECT_EQ(anySecondaryWindow(started.player), nullptr);

    press(started.window, IDC_LYRICS_BUTTON);
    const HWND second = waitForSecondaryWindow(started.player, first);
    ASSERT_NE(second, nullptr) << "no lyrics window the second time";
    expectSecondaryWindow(second, lyricsLook(ENGLISH, 2));
}

TEST(SecondaryWindows, ClosingOneLeavesTheMusicPlaying) {
    clearCaptures();
    Started started(ENGLISH);
    ASSERT_NE(started.window, nullptr);
    pickEntry(started.window, 2);
    ASSERT_TRUE(waitUntilHeard(2, 0.5, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());

    for (int button : {IDC_BAND_BUTTON, IDC_LYRICS_BUTTON}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        press(started.window, button);
        const HWND opened = waitForSecondaryWindow(started.player);
        ASSERT_NE(opened, nullptr);
        closeWithCloseBox(opened);
        ASSERT_TRUE(waitUntilGone(opened));

        const long framesAtClose = framesHeard(heardSongsInCaptures());
        EXPECT_TRUE(waitUntil([&] { return framesHeard(heardSongsInCaptures()) >= framesAtClose + FRAMES_PER_SECOND; },
                              SONG_TIMEOUT_MS))
            << "the sound stopped: " << describe(heardSongsInCaptures());
    }
    EXPECT_TRUE(started.player.isRunning());
    EXPECT_TRUE(IsWindowVisible(started.window)) << "the main window went with it";
    EXPECT_TRUE(playedOnWithoutABreak(heardSongsInCaptures())) << describe(heardSongsInCaptures());
}
