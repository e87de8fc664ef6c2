/*
 * Checks how the player answers its controls' colour requests and whether its skin reaches the
 * screen. Most tests start a player, attach a ProbeClient to its main window and fetch a table of
 * colour replies, which find searches by control and message. The last test needs no probe: it
 * reads the skin out of the executable and compares it with the pixels the window shows. The
 * window must exist before the probe can attach, and the fetched table must outlive the pointers
 * that find returns into it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "albumSizes.h"
#include "playerProcess.h"
#include "probeClient.h"
#include "resource.h"
#include "rig.h"

namespace {

constexpr COLORREF TEXT_COLOUR = RGB(0x40, 0x40, 0x40);
constexpr COLORREF LIST_COLOUR = RGB(0xE1, 0xE1, 0xE1);

// The answer is a packed array of structs. The division gives the number of whole records, so
// stray bytes at the end are dropped, and an empty answer gives an empty vector for the tests to
// reject.
std::vector<ProbeControlColour> askControlColours(ProbeClient& probe) {
    const std::string answer = probe.ask(PROBE_CONTROL_COLOURS);
    std::vector<ProbeControlColour> colours(answer.size() / sizeof(ProbeControlColour));
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    // Copying also avoids reading structs straight from a string's buffer, which need not be
    // aligned for them.
    if (!colours.empty()) std::memcpy(colours.data(), answer.data(), colours.size() * sizeof(ProbeControlColour));
    return colours;
}

// The first match wins. The pointer is into the caller's vector, so it lasts only as long as that
// vector stays alive and unchanged; null means that the table has no such row.
const ProbeControlColour* find(const std::vector<ProbeControlColour>& colours, int controlId, UINT message) {
    for (const ProbeControlColour& colour : colours)
        if (colour.controlId == controlId && colour.message == message) return &colour;
    return nullptr;
}

// Zero is returned both when no request was counted and when the answer has the wrong size, such
// as an empty one.
DWORD askColourRequestsSeen(ProbeClient& probe) {
    const std::string answer = probe.ask(PROBE_COLOUR_REQUESTS_SEEN);
    DWORD seen = 0;
    if (answer.size() == sizeof seen) std::memcpy(&seen, answer.data(), sizeof seen);
    return seen;
}

// The song list's drop-down part: a list box of the player's process that the system keeps
// apart from the combo box.
HWND songListDropDown(DWORD processId) {
    HWND list = nullptr;
    // Each call goes on from the list box found last, with null starting at the first. Other
    // processes can own windows of this class too, hence the check of the owner below.
    while ((list = FindWindowExW(nullptr, list, L"ComboLBox", nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(list, &owner);
        if (owner == processId) return list;
    }
    return nullptr;
}

POINT placeInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A RECT is mapped as its two corner points, from screen coordinates to the parent's client
    // area. With a null parent the target is the screen itself and the numbers stay as they are.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top};
}

// What a device context shows in a rectangle, as 0x00RRGGBB values row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> values;
    // Rows follow one another without gaps: at a width of 10, pixel (3, 2) is values[23]. The top
    // byte is masked off because 32-bit BI_RGB pixels leave it unused, and it could differ between
    // two equal colours. The caller keeps x and y in range.
    DWORD at(int x, int y) const { return values[y * width + x] & 0x00FFFFFF; }
};

// Blits the area into a bitmap whose memory can be read directly. The skin and the screen both go
// through here, so their values have one format and can be compared with ==.
Pixels copyPixels(HDC source, int left, int top, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // With a positive height the bottom row would come first in memory, and at() would read the
    // picture upside down.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(source);
    const HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the blit has to be finished before the bitmap's
    // memory is read.
    GdiFlush();
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    // The values are copied out because the memory goes away with the bitmap. Rows of 32-bit
    // pixels need no padding, so width * height values cover them all.
    pixels.values.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + width * height);
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(copy);
    return pixels;
}

// The skin as the player carries it in its resources.
Pixels skinOf(const wchar_t* player) {
    Pixels pixels;
    // Loading as a data file gives access to the resources without running any of the program's
    // code. On failure the result keeps a width of 0, which the caller checks for.
    const HMODULE module = LoadLibraryExW(windowsBinPath(player).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return pixels;
    // The zero sizes keep the resource's own dimensions, and LR_CREATEDIBSECTION keeps its own
    // colours instead of converting them to the display's format.
    const auto skin = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(IDB_SKIN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (skin) {
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ previous = SelectObject(memory, skin);
        pixels = copyPixels(memory, 0, 0, SKIN_WIDTH, SKIN_HEIGHT);
        SelectObject(memory, previous);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        DeleteObject(skin);
    }
    FreeLibrary(module);
    return pixels;
}

// The client area as it is on the screen.
Pixels clientOnScreen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height; only
    // the origin has to be converted to find the area on the screen.
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const HDC screen = GetDC(nullptr);
    Pixels pixels = copyPixels(screen, origin.x, origin.y, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The controls' rectangles in the window's client area, widened a little for their frames.
std::vector<RECT> controlRects(HWND window) {
    std::vector<RECT> rects;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        // A control spanning 100 to 200 is treated as 97 to 203 on that axis, so a border drawn
        // just outside it does not count as a wrong skin pixel.
        InflateRect(&rect, 3, 3);
        rects.push_back(rect);
    }
    return rects;
}

// When nothing was compared the share is 0, not a division by zero, so an empty comparison cannot
// pass as a full match.
struct Comparison {
    int compared = 0;
    int matching = 0;
    double share() const { return compared ? static_cast<double>(matching) / compared : 0.0; }
};

// The window's background pattern starts at the client origin, so client pixel (x, y) should be
// skin pixel (x, y) wherever no control covers it.
Comparison compareWithSkin(const Pixels& client, const Pixels& skin, const std::vector<RECT>& controls) {
    Comparison comparison;
    // Only the area common to both pictures is compared, which also keeps at() within its range
    // for each of them.
    for (int y = 0; y < client.height && y < skin.height; ++y)
        for (int x = 0; x < client.width && x < skin.width; ++x) {
            bool covered = false;
            for (const RECT& rect : controls)
                covered = covered || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
            if (covered) continue;
            ++comparison.compared;
            if (client.at(x, y) == skin.at(x, y)) ++comparison.matching;
        }
    return comparison;
}

}  // namespace

TEST(Painting, ButtonsGetTheSkinBrushLinedUpWithTheWindowsBackground) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);
    const std::vector<ProbeControlColour> colours = askControlColours(probe);
    ASSERT_FALSE(colours.empty()) << "the probe did not answer";

    struct Button {
        int id;
        POINT origin;
    };
    // A brush origin of (-423, -68) makes the button's own pixel (0, 0) show pattern pixel (423,
    // 68), wrapped at the pattern's size. For a button at that place in the client area, the
    // pattern runs on from the window's background without a seam.
    const Button buttons[] = {
        {IDC_BAND_BUTTON, {-423, -68}}, {IDC_LYRICS_BUTTON, {-423, -108}}, {IDC_SOCIAL_BUTTON, {-423, -148}}};
    // The band button's reply is the reference for the loop below, so it is checked for null
    // before the loop reads it.
    const ProbeControlColour* band = find(colours, IDC_BAND_BUTTON, WM_CTLCOLORBTN);
    ASSERT_NE(band, nullptr);
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.id);
        const ProbeControlColour* colour = find(colours, button.id, WM_CTLCOLORBTN);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->brushStyle, static_cast<UINT>(BS_PATTERN));
        EXPECT_EQ(colour->patternSize.cx, SKIN_WIDTH);
        EXPECT_EQ(colour->patternSize.cy, SKIN_HEIGHT);
        EXPECT_EQ(colour->reply, band->reply) << "one skin brush serves every button";
        EXPECT_EQ(colour->brushOrigin.x, button.origin.x);
        EXPECT_EQ(colour->brushOrigin.y, button.origin.y);
        EXPECT_EQ(colour->bkMode, TRANSPARENT);
        EXPECT_EQ(colour->textColour, TEXT_COLOUR);
    }
}

// Every request here is looked up under the band button's id, whatever kind of control the message
// is normally for. The control's place is therefore the same throughout, and differences between
// the answers come from the message alone.
TEST(Painting, AnswersEachKindOfColourRequestAsItsTableSays) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);
    const std::vector<ProbeControlColour> colours = askControlColours(probe);
    const ProbeControlColour* button = find(colours, IDC_BAND_BUTTON, WM_CTLCOLORBTN);
    const ProbeControlColour* list = find(colours, IDC_BAND_BUTTON, WM_CTLCOLORLISTBOX);
    ASSERT_NE(button, nullptr) << "the probe did not answer";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->brushStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(list->brushColour, LIST_COLOUR);
    EXPECT_NE(list->reply, button->reply);

    // The skin brush, or the list brush, after the same alignment.
    struct Aligned {
        UINT message;
        const ProbeControlColour* sameBrushAs;
    };
    // The list box row compares a reply with itself; it is here for the origin, background mode
    // and text colour that it must share with the others.
    const Aligned aligned[] = {{WM_CTLCOLORMSGBOX, button}, {WM_CTLCOLORDLG, button}, {WM_CTLCOLORSCROLLBAR, button},
                               {WM_CTLCOLORSTATIC, button}, {WM_CTLCOLORLISTBOX, list}};
    for (const Aligned& request : aligned) {
        SCOPED_TRACE(request.message);
        const ProbeControlColour* colour = find(colours, IDC_BAND_BUTTON, request.message);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->reply, request.sameBrushAs->reply);
        EXPECT_EQ(colour->brushOrigin.x, -423);
        EXPECT_EQ(colour->brushOrigin.y, -68);
        EXPECT_EQ(colour->bkMode, TRANSPARENT);
        EXPECT_EQ(colour->textColour, TEXT_COLOUR);
    }

    // An edit field keeps the system's reply; only its text colour changes.
    const ProbeControlColour* edit = find(colours, IDC_BAND_BUTTON, WM_CTLCOLOREDIT);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->brushStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(edit->brushColour, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(edit->textColour, TEXT_COLOUR);
    // These three must still hold the probe's PROBE_UNSET values: a handler that aligned the brush
    // or set the mode for edit fields as well would fail here.
    EXPECT_EQ(edit->brushOrigin.x, PROBE_UNSET_BRUSH_ORIGIN_X);
    EXPECT_EQ(edit->brushOrigin.y, PROBE_UNSET_BRUSH_ORIGIN_Y);
    EXPECT_EQ(edit->bkMode, PROBE_UNSET_BK_MODE);
}

TEST(Painting, SongListDropDownGetsTheLightGreyBrush) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);
    const std::vector<ProbeControlColour> colours = askControlColours(probe);
    const ProbeControlColour* dropDown = find(colours, PROBE_SONG_LIST_DROP_DOWN, WM_CTLCOLORLISTBOX);
    const ProbeControlColour* button = find(colours, IDC_BAND_BUTTON, WM_CTLCOLORBTN);
    ASSERT_NE(dropDown, nullptr) << "the probe did not answer";
    ASSERT_NE(button, nullptr);

    EXPECT_NE(dropDown->reply, button->reply);
    EXPECT_EQ(dropDown->brushStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(dropDown->brushColour, LIST_COLOUR);
    // The list's place is measured, not written down as for the buttons. A list at (500, 200) in
    // its parent should get a brush origin of (-500, -200).
    const HWND list = songListDropDown(player.id());
    ASSERT_NE(list, nullptr) << "no drop-down list box found";
    const POINT place = placeInParent(list);
    EXPECT_EQ(dropDown->brushOrigin.x, -place.x);
    EXPECT_EQ(dropDown->brushOrigin.y, -place.y);
    EXPECT_EQ(dropDown->bkMode, TRANSPARENT);
    EXPECT_EQ(dropDown->textColour, TEXT_COLOUR);
}

// The brushes are made once: were they made anew for each request, the count of graphics
// objects would grow with every repaint (which GetGuiResources cannot show under Wine).
TEST(Painting, KeepsTheSameBrushesThroughHundredsOfRepaints) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);
    const std::vector<ProbeControlColour> before = askControlColours(probe);
    const ProbeControlColour* button = find(before, IDC_BAND_BUTTON, WM_CTLCOLORBTN);
    ASSERT_NE(button, nullptr) << "the probe did not answer";
    ASSERT_EQ(button->brushStyle, static_cast<UINT>(BS_PATTERN)) << "the buttons are not painted over the skin";
    // Counted before and after the repaints, to prove that they reached the colour handler;
    // unchanged brushes would mean nothing if nobody had asked for one.
    const DWORD seenBefore = askColourRequestsSeen(probe);

    const int REPAINTS = 300;
    // RDW_UPDATENOW has the painting done before the call returns, so the repaints cannot merge
    // into one, and RDW_ALLCHILDREN includes the controls, which ask for the colours.
    for (int repaint = 0; repaint < REPAINTS; ++repaint)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    const DWORD seenAfter = askColourRequestsSeen(probe);
    EXPECT_GE(seenAfter - seenBefore, static_cast<DWORD>(REPAINTS)) << "the repaints did not ask for colours";
    const std::vector<ProbeControlColour> after = askControlColours(probe);
    // The loop uses one index for both tables, so they must be equally long.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].controlId);
        SCOPED_TRACE(before[i].message);
        EXPECT_EQ(after[i].reply, before[i].reply);
    }
}

TEST(Painting, ShowsTheSkinBitmapInTheClientAreaAwayFromTheControls) {
    const Pixels skin = skinOf(L"velmora-player.exe");
    ASSERT_EQ(skin.width, SKIN_WIDTH) << "cannot read the skin from the player's resources";
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    const std::vector<RECT> controls = controlRects(window);
    // A control missing from this list would have its pixels counted as background and lower the
    // share.
    ASSERT_EQ(controls.size(), 4u);

    // The window paints on its own time: look again until the skin shows or the wait runs out.
    Comparison comparison;
    // The last attempt stays in the outer variable, so the checks below can report its numbers
    // even when the wait runs out.
    waitUntil(
        [&] {
            comparison = compareWithSkin(clientOnScreen(window), skin, controls);
            return comparison.share() > 0.99;
        },
        15000);
    // Guards against a high share taken from a mere handful of pixels, as with a tiny client area.
    EXPECT_GT(comparison.compared, 100000);
    // With 200000 pixels compared, fewer than 2000 may differ.
    EXPECT_GT(comparison.share(), 0.99) << comparison.matching << " of " << comparison.compared
                                        << " pixels away from the controls are the skin's";
}
