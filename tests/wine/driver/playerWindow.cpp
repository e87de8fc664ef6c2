/*
 * Each helper asks the player's windows by window message or Windows query and keeps no state
 * between calls. The song list is looked up afresh from the main window by its control id, and
 * reading, picking and checking entries all go through that lookup. Some calls send and so return
 * after the player has handled the message, while others post and return at once, leaving the
 * caller to wait for the effect. The expect functions report through Google Test, and a failed
 * ASSERT in them ends only the helper, not the calling test.
 */
#include "playerWindow.h"

#include <gtest/gtest.h>

#include <sstream>

#include "playerProcess.h"
#include "processWindow.h"
#include "resource.h"
#include "rig.h"

HWND songListOf(HWND mainWindow) { return GetDlgItem(mainWindow, IDC_SONG_LIST); }

int selectedEntry(HWND mainWindow) { return static_cast<int>(SendMessageW(songListOf(mainWindow), CB_GETCURSEL, 0, 0)); }

std::vector<std::wstring> songListEntries(HWND mainWindow) {
    const HWND list = songListOf(mainWindow);
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
        // The length excludes the terminating null that CB_GETLBTEXT also writes, hence one more;
        // the resize then cuts it off. A three-letter entry gets a buffer of 4 and ends at size 3.
        std::wstring text(SendMessageW(list, CB_GETLBTEXTLEN, entry, 0) + 1, L'\0');
        text.resize(SendMessageW(list, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(&text[0])));
        entries.push_back(text);
    }
    return entries;
}

// GetFocus would see only the calling thread's own queue, so the owning thread is asked instead.
// If the query fails, the zeroed structure yields null.
HWND focusOf(HWND window) {
    GUITHREADINFO info = {sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

void pickEntry(HWND mainWindow, int entry) {
    const HWND list = songListOf(mainWindow);
    SendMessageW(list, CB_SETCURSEL, entry, 0);
    // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, so without this the player would show
    // the entry but never learn of the pick.
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_SONG_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void postPickEntry(HWND mainWindow, int entry) {
    const HWND list = songListOf(mainWindow);
    PostMessageW(list, CB_SETCURSEL, entry, 0);
    PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_SONG_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

bool waitUntilHeard(int song, double seconds, DWORD timeoutMs) {
    return waitUntil([&] {
        const auto heard = heardSongsInCaptures();
        // Only the last stretch counts: an earlier stretch of the same song does not satisfy the
        // wait once another song has followed.
        return !heard.empty() && heard.back().song == song && heard.back().frames >= seconds * FRAMES_PER_SECOND;
    }, timeoutMs);
}

std::string describe(const std::vector<HeardSong>& heard) {
    std::ostringstream text;
    text << heard.size() << " stretches heard:";
    for (const auto& stretch : heard)
        text << " [song " << stretch.song << " from " << stretch.startFraction << " to " << stretch.endFraction << ", "
             << double(stretch.frames) / FRAMES_PER_SECOND << " s]";
    return text.str();
}

// A sent click would hold the test until the command returned, which a message box delays until it
// is closed.
void press(HWND mainWindow, int button) { PostMessageW(GetDlgItem(mainWindow, button), BM_CLICK, 0, 0); }

namespace {

struct ChildSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK matchVisibleChild(HWND child, LPARAM parameter) {
    auto& search = *reinterpret_cast<ChildSearch*>(parameter);
    // IsWindowVisible also needs every parent to be visible, so children of a hidden window are
    // left out.
    if (_wcsicmp(windowClass(child).c_str(), search.className) == 0 && IsWindowVisible(child))
        search.found.push_back(child);
    return TRUE;
}

}  // namespace

std::vector<HWND> childrenOf(HWND window, const wchar_t* className) {
    ChildSearch search = {className, {}};
    // The enumeration descends into children of children and finishes before returning, so the
    // search can live on this stack.
    EnumChildWindows(window, matchVisibleChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> messageTexts(HWND box) {
    std::vector<std::wstring> texts;
    for (HWND text : childrenOf(box, L"Static"))
        if (!windowText(text).empty()) texts.push_back(windowText(text));
    return texts;
}

void expectMainCaptions(HWND mainWindow, const wchar_t* heading, const wchar_t* bandButton,
                        const wchar_t* socialButton, const wchar_t* lyricsButton, size_t songs) {
    const std::vector<std::wstring> entries = songListEntries(mainWindow);
    // Stops here on a wrong count, so entries[0] below exists. With 5 songs the list must hold 6
    // entries.
    ASSERT_EQ(entries.size(), 1 + songs);
    EXPECT_EQ(entries[0], heading);
    EXPECT_EQ(windowText(GetDlgItem(mainWindow, IDC_BAND_BUTTON)), bandButton);
    EXPECT_EQ(windowText(GetDlgItem(mainWindow, IDC_SOCIAL_BUTTON)), socialButton);
    EXPECT_EQ(windowText(GetDlgItem(mainWindow, IDC_LYRICS_BUTTON)), lyricsButton);
}

void expectPlacedAtDesktopOrigin(HWND window, int clientWidth, int clientHeight) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HWND mainWindow = findProcessWindow(processId, L"myWindowClass");
    ASSERT_NE(mainWindow, nullptr) << "the window's process has no main window";
    RECT desktop, main, rect, client;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(mainWindow, &main);
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    // Centred by its outer size, whatever frame the system gives it.
    EXPECT_EQ(rect.left, (desktop.right - desktop.left) / 2 - (main.right - main.left) / 2);
    // Half sizes are taken separately, in whole pixels: a desktop 768 high and a main window 331
    // high give 384 - 165 = 219. Only the main window's size enters, so it may have been moved
    // since, but not resized.
    EXPECT_EQ(rect.top, (desktop.bottom - desktop.top) / 2 - (main.bottom - main.top) / 2);
    EXPECT_EQ(client.right, clientWidth);
    EXPECT_EQ(client.bottom, clientHeight);
}
