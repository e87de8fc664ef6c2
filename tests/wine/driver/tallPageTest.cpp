#include <gtest/gtest.h>

#include "albumSizes.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "processWindow.h"
#include "resource.h"
#include "rig.h"
#include "scrolledPage.h"
#include "secondaryWindowPixels.h"
#include "systemInput.h"

// The tall-page album (tests/album/make-tall-page-folder.sh): the test band's, with song 2's
// English lyrics a picture 2000 rows tall at the page's width, a grey ramp crossed by a line
// every 17 rows, so that the rows a window shows tell where in the page it stands. Its songs
// last a minute: each picked is still playing when its lyrics button is pressed.
namespace {

const wchar_t PLAYER[] = L"tall-page-player.exe";
// A safety net: a window opens after its song's decode, which an emulated machine holds up.
constexpr DWORD WINDOW_TIMEOUT_MS = 60000;
constexpr int WHEEL_NOTCHES = 100;  // more than the page holds: the wheel stops at its foot
constexpr int PAGE_DOWNS = 40;      // likewise

// A player started with the English pages, and its main window.
struct Started {
    Started() : player(PLAYER, L"", {L"LC_ALL=en_GB.UTF-8"}), window(player.waitForWindow(L"myWindowClass")) {}
    PlayerProcess player;
    HWND window;
};

HWND waitForLyrics(const PlayerProcess& player, const wchar_t* className) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findProcessWindow(player.id(), className)) != nullptr; }, WINDOW_TIMEOUT_MS);
    return found;
}

HWND openLyrics(const Started& started, int song, const wchar_t* className) {
    pickEntry(started.window, song);
    press(started.window, IDC_LYRICS_BUTTON);
    return waitForLyrics(started.player, className);
}

RECT windowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool hasScrollBar(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL) != 0; }

}  // namespace

TEST(TallLyricsPage, ScrollsToItsLastRowsByWheelAndKeysInTheWindowOfAPageOneWindowHigh) {
    Started started;
    ASSERT_NE(started.window, nullptr);
    const Picture page = bitmapOfProgram(PLAYER, IDB_LYRICS_BASE + 2 + ENGLISH_BITMAP_OFFSET);
    ASSERT_FALSE(page.pixels.empty()) << "song 2's English page not found in the player";
    ASSERT_EQ(page.width, PAGE_WIDTH);
    ASSERT_GT(page.height, PAGE_HEIGHT);

    // Song 1's page is one window high: no scroll bar, and its window's size and place are the
    // ones the tall page's must keep.
    const HWND plain = openLyrics(started, 1, L"Testo1");
    ASSERT_NE(plain, nullptr) << "no lyrics window for song 1";
    EXPECT_FALSE(hasScrollBar(plain));
    const RECT plainRect = windowRect(plain);

    const HWND lyrics = openLyrics(started, 2, L"Testo2");
    ASSERT_NE(lyrics, nullptr) << "no lyrics window for song 2";
    EXPECT_FALSE(IsWindow(plain)) << "song 1's lyrics window stays open beside song 2's";
    EXPECT_TRUE(hasScrollBar(lyrics));
    const RECT rect = windowRect(lyrics);
    EXPECT_TRUE(EqualRect(&rect, &plainRect)) << "the scrolling page's window is not the plain one's size and place";

    RECT client;
    GetClientRect(lyrics, &client);
    EXPECT_EQ(client.bottom, PAGE_HEIGHT);
    const int lastRow = page.height - client.bottom;
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0) << "the page does not open at its top";

    ASSERT_TRUE(bringToFront(lyrics));
    turnWheelAt(clientCentre(lyrics), WHEEL_NOTCHES);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "the wheel does not reach the page's last rows";
    turnWheelAt(clientCentre(lyrics), -WHEEL_NOTCHES);
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0) << "the wheel turned back does not reach the page's top";

    typeKey(VK_END);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "End does not show the page's last rows";
    typeKey(VK_UP);
    const int up = waitForRowOtherThan(lyrics, page, lastRow);
    EXPECT_GT(up, 0) << "Up from the end";
    EXPECT_LT(up, lastRow) << "Up from the end";
    typeKey(VK_HOME);
    EXPECT_EQ(waitForRow(lyrics, page, 0), 0) << "Home does not show the page's top";
    typeKey(VK_DOWN);
    const int down = waitForRowOtherThan(lyrics, page, 0);
    EXPECT_GT(down, 0) << "Down from the top";
    holdKey(VK_NEXT, PAGE_DOWNS);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow) << "Page Down does not reach the page's last rows";
    typeKey(VK_PRIOR);
    const int pageUp = waitForRowOtherThan(lyrics, page, lastRow);
    EXPECT_GT(pageUp, 0) << "Page Up from the end";
    EXPECT_LT(pageUp, up) << "Page Up moves no further than Up";
    typeKey(VK_END);
    EXPECT_EQ(waitForRow(lyrics, page, lastRow), lastRow);

    // Escape still closes it, and the page opens again at its top.
    typeKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(lyrics); }, WINDOW_TIMEOUT_MS)) << "Escape does not close it";
    const HWND again = openLyrics(started, 2, L"Testo2");
    ASSERT_NE(again, nullptr) << "no lyrics window on the next press";
    EXPECT_EQ(waitForRow(again, page, 0), 0) << "the page opened again does not start at its top";
}
