#include "playerWindow.h"

#include <gtest/gtest.h>

#include <sstream>

#include "resource.h"
#include "rig.h"

HWND songListOf(HWND mainWindow) { return GetDlgItem(mainWindow, IDC_SONG_LIST); }

int selectedEntry(HWND mainWindow) { return static_cast<int>(SendMessageW(songListOf(mainWindow), CB_GETCURSEL, 0, 0)); }

std::vector<std::wstring> songListEntries(HWND mainWindow) {
    const HWND list = songListOf(mainWindow);
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
        std::wstring text(SendMessageW(list, CB_GETLBTEXTLEN, entry, 0) + 1, L'\0');
        text.resize(SendMessageW(list, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(&text[0])));
        entries.push_back(text);
    }
    return entries;
}

void pickEntry(HWND mainWindow, int entry) {
    const HWND list = songListOf(mainWindow);
    SendMessageW(list, CB_SETCURSEL, entry, 0);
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

void expectPlacedAtDesktopOrigin(HWND window, int width, int height) {
    RECT desktop, rect;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, (desktop.right - desktop.left) / 2 - 295);
    EXPECT_EQ(rect.top, (desktop.bottom - desktop.top) / 2 - 150);
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
}
