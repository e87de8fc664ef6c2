#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "albumSizes.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"
#include "secondaryWindowPixels.h"
#include "windowMetrics.h"

// Systems draw frames of their own around the player's windows: the caption is 19 pixels high
// in Wine 8, 23 in Windows 10 and 11 at 96 DPI, 26 in Wine 10. Whatever the frame, the skin and
// the pages show whole: their last row and last column are on the screen.
namespace {

const wchar_t PLAYER[] = L"velmora-player.exe";
const wchar_t ENGLISH_LOCALE[] = L"LC_ALL=en_GB.UTF-8";  // the English pages, whatever the stage's locale
constexpr DWORD PAINT_TIMEOUT_MS = 10000;
// A safety net: a lyrics window opens after its song's decode, which a busy emulated machine can
// hold up for well over half a minute.
constexpr DWORD WINDOW_TIMEOUT_MS = 120000;

struct Frame {
    const char* system;
    MetricSetting metrics;  // over the stage's own
    // The caption's height these give; the system may make it taller to fit its caption font.
    // 0: the stage's own, as the driver has it.
    int captionHeight;
};

const Frame FRAMES[] = {
    {"the stage's own (Wine 8's on Debian 12)", {}, 0},
    {"Wine 10", {{L"CaptionHeight", L"-375"}}, 26},
    // Windows 10's own values for these keys.
    {"Windows 10 at 96 DPI",
     {{L"BorderWidth", L"-15"}, {L"PaddedBorderWidth", L"-60"}, {L"CaptionHeight", L"-330"},
      {L"CaptionWidth", L"-330"}, {L"SmCaptionHeight", L"-330"}, {L"SmCaptionWidth", L"-330"},
      {L"MenuHeight", L"-285"}, {L"MenuWidth", L"-285"}, {L"ScrollHeight", L"-255"}, {L"ScrollWidth", L"-255"}},
     23},
};

// The caption's height as the window's frame shows it: the client area's top less the frame's top,
// less the border, as thick above as on the sides.
int captionHeightOf(HWND window) {
    RECT frame;
    POINT client = {0, 0};
    if (!GetWindowRect(window, &frame) || !ClientToScreen(window, &client)) return -1;
    return (client.y - frame.top) - (client.x - frame.left);
}

struct Edges {
    std::vector<std::uint32_t> lastRow;
    std::vector<std::uint32_t> lastColumn;
    bool operator==(const Edges& other) const { return lastRow == other.lastRow && lastColumn == other.lastColumn; }
};

Edges edgesOf(const Picture& picture) {
    Edges edges;
    if (picture.pixels.empty()) return edges;
    for (int x = 0; x < picture.width; ++x) edges.lastRow.push_back(picture.at(x, picture.height - 1));
    for (int y = 0; y < picture.height; ++y) edges.lastColumn.push_back(picture.at(picture.width - 1, y));
    return edges;
}

// The screen where a picture of this size, laid from the window's client origin, has its last
// row and last column: inside the client area only where the window holds the whole picture.
Edges edgesOnScreen(HWND window, int width, int height) {
    POINT origin = {0, 0};
    if (!ClientToScreen(window, &origin)) return {};
    const Picture row = screenArea({origin.x, origin.y + height - 1, origin.x + width, origin.y + height});
    const Picture column = screenArea({origin.x + width - 1, origin.y, origin.x + width, origin.y + height});
    if (row.pixels.empty() || column.pixels.empty()) return {};
    return {row.pixels, column.pixels};
}

// The window holds the whole picture: its client area is the picture's size, and the screen
// shows the picture's last row and column there, once the window has painted.
void expectWhole(HWND window, int bitmapId, int width, int height) {
    const Picture picture = bitmapOfProgram(PLAYER, bitmapId);
    ASSERT_EQ(picture.width, width) << "bitmap " << bitmapId << " not found in the player, or of another size";
    ASSERT_EQ(picture.height, height);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    const Edges wanted = edgesOf(picture);
    Edges shown;
    waitUntil([&] { return (shown = edgesOnScreen(window, width, height)) == wanted; }, PAINT_TIMEOUT_MS);
    EXPECT_TRUE(shown.lastRow == wanted.lastRow) << "bitmap " << bitmapId << "'s last row is not on the screen";
    EXPECT_TRUE(shown.lastColumn == wanted.lastColumn)
        << "bitmap " << bitmapId << "'s last column is not on the screen";
}

HWND waitForPlayerWindow(const PlayerProcess& player, const wchar_t* className) {
    HWND found = nullptr;
    waitUntil([&] {
        found = FindWindowW(className, nullptr);
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        return found && owner == player.id() && IsWindowVisible(found);
    }, WINDOW_TIMEOUT_MS);
    return found;
}

// A player started under this frame: its main window, its band window, and song 1's lyrics.
void expectWholePictures(const Frame& frame) {
    PlayerProcess player(PLAYER, L"", {ENGLISH_LOCALE});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    if (frame.captionHeight)
        ASSERT_GE(captionHeightOf(window), frame.captionHeight) << "the player does not have the frame asked for";
    else
        ASSERT_EQ(captionHeightOf(window), GetSystemMetrics(SM_CYCAPTION)) << "the player lacks the stage's frame";
    expectPlacedAtDesktopOrigin(window, SKIN_WIDTH, SKIN_HEIGHT);
    expectWhole(window, IDB_SKIN, SKIN_WIDTH, SKIN_HEIGHT);

    press(window, IDC_BAND_BUTTON);
    const HWND band = waitForPlayerWindow(player, L"myParentClass2");
    ASSERT_NE(band, nullptr) << "no band window appeared";
    expectPlacedAtDesktopOrigin(band, PAGE_WIDTH, PAGE_HEIGHT);
    expectWhole(band, IDB_BAND + ENGLISH_BITMAP_OFFSET, PAGE_WIDTH, PAGE_HEIGHT);

    pickEntry(window, 1);
    press(window, IDC_LYRICS_BUTTON);
    const HWND lyrics = waitForPlayerWindow(player, L"Testo1");
    ASSERT_NE(lyrics, nullptr) << "no lyrics window appeared";
    expectPlacedAtDesktopOrigin(lyrics, PAGE_WIDTH, PAGE_HEIGHT);
    expectWhole(lyrics, IDB_LYRICS1 + ENGLISH_BITMAP_OFFSET, PAGE_WIDTH, PAGE_HEIGHT);
}

// A frame set for its player alone and put back after it: the stage's next player has the
// stage's own frame again.
void expectWholeUnderItsOwn(const Frame& frame) {
    SCOPED_TRACE(frame.system);
    const MetricValues stageMetrics = windowMetricValues();
    // Taken first: the driver's own metrics follow the change.
    const int stageCaption = GetSystemMetrics(SM_CYCAPTION);
    {
        const WindowMetricsChange change(frame.metrics);
        ASSERT_TRUE(change.applied()) << "cannot set the window metrics in the registry";
        expectWholePictures(frame);
    }
    EXPECT_TRUE(windowMetricValues() == stageMetrics) << "the stage's window metrics were not put back";
    PlayerProcess next(PLAYER, L"", {ENGLISH_LOCALE});
    const HWND window = next.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    EXPECT_EQ(captionHeightOf(window), stageCaption) << "the next player lacks the stage's frame";
}

}  // namespace

// A test a frame, so that each starts its few players on a stage of its own: under QEMU one
// player's start and its song's decode take a good part of a minute.
TEST(FrameMetrics, TheSkinAndThePagesShowWholeInTheStagesOwnFrame) {
    SCOPED_TRACE(FRAMES[0].system);
    expectWholePictures(FRAMES[0]);
}

TEST(FrameMetrics, TheSkinAndThePagesShowWholeInWine10sTallerCaption) { expectWholeUnderItsOwn(FRAMES[1]); }

TEST(FrameMetrics, TheSkinAndThePagesShowWholeInWindows10sFrame) { expectWholeUnderItsOwn(FRAMES[2]); }
