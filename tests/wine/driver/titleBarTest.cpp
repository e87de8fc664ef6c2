#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "rig.h"
#include "secondaryWindowPixels.h"

namespace {

// On the rig's bare display Wine leaves the title bar to a window manager, and there is none.
// Inside a desktop window of its own Wine draws the title bar itself, as the README's screenshot
// shows it: the player runs on such a desktop here.
constexpr wchar_t DESKTOP_SIZE[] = L"800x600";
constexpr wchar_t PLAYER_CLASS[] = L"myWindowClass";

Picture crop(const Picture& image, const RECT& part) {
    Picture cropped;
    cropped.width = part.right - part.left;
    cropped.height = part.bottom - part.top;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) cropped.pixels.push_back(image.at(x, y));
    return cropped;
}

DWORD systemColour(int index) {
    const COLORREF colour = GetSysColor(index);  // 0x00BBGGRR
    return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// The faces of the caption's buttons, left to right: each a connected patch of the button face
// colour, big enough not to be a line of the window's frame. A glyph drawn on a face leaves a
// margin, so it does not split the face.
std::vector<RECT> buttonFaces(const Picture& image, DWORD faceColour) {
    std::vector<RECT> faces;
    std::vector<bool> seen(image.pixels.size(), false);
    for (int startY = 0; startY < image.height; ++startY)
        for (int startX = 0; startX < image.width; ++startX) {
            const size_t start = static_cast<size_t>(startY) * image.width + startX;
            if (seen[start] || image.pixels[start] != faceColour) continue;
            RECT box = {startX, startY, startX + 1, startY + 1};
            int area = 0;
            std::vector<POINT> pending = {{startX, startY}};
            seen[start] = true;
            while (!pending.empty()) {
                const POINT p = pending.back();
                pending.pop_back();
                ++area;
                box = {std::min<LONG>(box.left, p.x), std::min<LONG>(box.top, p.y), std::max<LONG>(box.right, p.x + 1),
                       std::max<LONG>(box.bottom, p.y + 1)};
                const POINT next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                for (const POINT& n : next) {
                    if (n.x < 0 || n.y < 0 || n.x >= image.width || n.y >= image.height) continue;
                    const size_t i = static_cast<size_t>(n.y) * image.width + n.x;
                    if (seen[i] || image.pixels[i] != faceColour) continue;
                    seen[i] = true;
                    pending.push_back(n);
                }
            }
            if (box.right - box.left >= 8 && box.bottom - box.top >= 8) faces.push_back(box);
        }
    std::sort(faces.begin(), faces.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    return faces;
}

// A glyph's ink: the dark pixels on a button face.
struct Ink {
    const Picture& face;
    bool at(int x, int y) const {
        if (x < 0 || y < 0 || x >= face.width || y >= face.height) return false;
        const DWORD p = face.at(x, y);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100;
    }
    RECT bounds() const {
        RECT box = {face.width, face.height, 0, 0};
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x)
                if (at(x, y))
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                           std::max<LONG>(box.bottom, y + 1)};
        return box;
    }
    bool any() const { return bounds().right > 0; }
};

// The face as text, a line per row: '#' for ink.
std::string drawing(const Picture& face) {
    const Ink ink{face};
    std::string text = "\n";
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) text += ink.at(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// An "x": about as wide as high, its own mirror image, inked at its centre and clear in the
// middle of its top and left sides, where a letter such as "r" or "0" is inked.
bool looksLikeCross(const Picture& face) {
    const Ink ink{face};
    const RECT box = ink.bounds();
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width < 5 || height < 5 || width * 4 < height * 3 || height * 4 < width * 3) return false;
    int inked = 0, mirrored = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (ink.at(x, y)) {
                ++inked;
                if (ink.at(box.left + box.right - 1 - x, y)) ++mirrored;
            }
    const int middleX = (box.left + box.right - 1) / 2, middleY = (box.top + box.bottom - 1) / 2;
    const bool inkedCentre = ink.at(middleX, middleY) || ink.at(middleX + 1, middleY) ||
                             ink.at(middleX, middleY + 1) || ink.at(middleX + 1, middleY + 1);
    const bool clearSides = !ink.at(middleX, box.top) && !ink.at(box.left, middleY);
    return mirrored * 10 >= inked * 9 && inkedCentre && clearSides;
}

// A "_": a bar at least twice as wide as high, in the lower half of the face.
bool looksLikeBar(const Picture& face) {
    const RECT box = Ink{face}.bounds();
    const int width = box.right - box.left, height = box.bottom - box.top;
    return width >= 4 && width >= 2 * height && box.top * 2 >= face.height;
}

// Runs `work` on a thread of its own that belongs to the named desktop, once it exists, so that
// window searches and the screen are that desktop's.
template <typename Work>
void onDesktop(const wchar_t* name, Work work) {
    std::thread thread([&] {
        HDESK desktop = nullptr;
        waitUntil([&] { return (desktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL)) != nullptr; }, 30000);
        if (desktop && SetThreadDesktop(desktop)) work();
        if (desktop) CloseDesktop(desktop);
    });
    thread.join();
}

// The player on a desktop of its own, started the way tools/run/screenshot.sh starts it. The desktop
// has a new name each time, so that the search never meets one left from an earlier run.
class PlayerOnItsOwnDesktop {
public:
    PlayerOnItsOwnDesktop() {
        std::wstring commandLine = L"explorer.exe /desktop=" + desktopName + L"," + DESKTOP_SIZE +
                                   L" \"" + windowsBinPath(L"velmora-player.exe") + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &explorer) != FALSE;
    }
    ~PlayerOnItsOwnDesktop() {
        if (!started) return;
        onDesktop(desktopName.c_str(), [] {
            DWORD id = 0;
            GetWindowThreadProcessId(FindWindowW(PLAYER_CLASS, nullptr), &id);
            const HANDLE player = id ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id) : nullptr;
            if (!player) return;
            TerminateProcess(player, 1);
            WaitForSingleObject(player, 10000);
            CloseHandle(player);
        });
        TerminateProcess(explorer.hProcess, 0);
        WaitForSingleObject(explorer.hProcess, 10000);
        CloseHandle(explorer.hThread);
        CloseHandle(explorer.hProcess);
    }
    PlayerOnItsOwnDesktop(const PlayerOnItsOwnDesktop&) = delete;
    PlayerOnItsOwnDesktop& operator=(const PlayerOnItsOwnDesktop&) = delete;

    const std::wstring desktopName = L"VelmoraTitleBar" + std::to_wstring(GetTickCount());
    bool started = false;

private:
    PROCESS_INFORMATION explorer = {};
};

// The right end of the player's title bar, where its buttons are, as the screen shows it.
Picture captionButtonsOnScreen(HWND window) {
    RECT frame;
    RECT client;
    POINT clientOrigin = {0, 0};
    if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client) || !ClientToScreen(window, &clientOrigin))
        return {};
    const LONG right = clientOrigin.x + client.right;
    return screenArea({right - 4 * GetSystemMetrics(SM_CXSIZE), frame.top, right, clientOrigin.y});
}

}  // namespace

// The minimise and close buttons show Marlett's glyphs, a bar and a cross, not the letters that
// stand for them ("0", "r"), as they do in a prefix without Wine's own fonts.
TEST(TitleBar, MinimiseAndCloseButtonsShowGlyphsNotLetters) {
    PlayerOnItsOwnDesktop player;
    ASSERT_TRUE(player.started) << "cannot start explorer.exe with a desktop of its own";

    Picture buttons;
    std::vector<RECT> faces;
    DWORD faceColour = 0;
    onDesktop(player.desktopName.c_str(), [&] {
        faceColour = systemColour(COLOR_BTNFACE);
        HWND window = nullptr;
        // The window paints on its own time, a button at a time on a busy machine: look again
        // until both buttons show ink and two looks in a row see the same.
        std::vector<std::uint32_t> previous;
        waitUntil(
            [&] {
                if (!window) window = FindWindowW(PLAYER_CLASS, nullptr);
                if (!window) return false;
                previous.swap(buttons.pixels);
                buttons = captionButtonsOnScreen(window);
                faces = buttonFaces(buttons, faceColour);
                return faces.size() >= 2 && Ink{crop(buttons, faces.front())}.any() &&
                       Ink{crop(buttons, faces.back())}.any() && buttons.pixels == previous;
            },
            120000);
    });
    ASSERT_FALSE(buttons.pixels.empty()) << "the player's window did not appear on its desktop";
    ASSERT_GE(faces.size(), 2u) << "no caption buttons of colour " << std::hex << faceColour << " found:"
                                << drawing(buttons);

    const Picture close = crop(buttons, faces.back());
    const Picture minimise = crop(buttons, faces.front());
    EXPECT_TRUE(looksLikeCross(close)) << "the close button shows" << drawing(close);
    EXPECT_TRUE(looksLikeBar(minimise)) << "the minimise button shows" << drawing(minimise);
}
