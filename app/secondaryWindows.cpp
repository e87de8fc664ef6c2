#include "secondaryWindows.h"

#include <cstdint>

#include "albumSongsLogic.h"
#include "captions.h"
#include "mainWindow.h"
#include "pageScrollLogic.h"
#include "placement.h"
#include "playState.h"
#include "resource.h"
#include "skinnedClass.h"
#include "tallLyricsWindow.h"

HWND secondaryWindow = nullptr;

namespace {

const wchar_t BAND_WINDOW_CLASS[] = L"myParentClass2";
// lyricsWindowClasses[n] is the class of song n's lyrics window ("Testo1"...); entry 0 is the
// heading's.
wchar_t lyricsWindowClasses[MOST_SONGS + 1][LYRICS_CLASS_NAME_LENGTH] = {};
// The height of each song's lyrics page; a band's may be taller than the window, and scrolls.
int lyricsPageHeights[MOST_SONGS + 1] = {};

constexpr DWORD SECONDARY_WINDOW_EX_STYLE = WS_EX_CONTROLPARENT;
constexpr DWORD BAND_WINDOW_STYLE = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
constexpr DWORD LYRICS_WINDOW_STYLE = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Opens with its top-left corner where the main window first opened, wherever that is now, and
// its client area the whole page.
// A scrolling page's window adds its scroll bar inside the same outer size. `parameter` reaches
// the window's WM_CREATE.
HWND createSecondaryWindow(const wchar_t* className, const wchar_t* title, DWORD style, DWORD addedStyle = 0,
                           void* parameter = nullptr) {
    const WindowOrigin origin = mainWindowOrigin();
    const WindowSize size = windowSizeAround(SECONDARY_CLIENT_SIZE, style, SECONDARY_WINDOW_EX_STYLE);
    return CreateWindowExW(SECONDARY_WINDOW_EX_STYLE, className, title, style | addedStyle, origin.left, origin.top,
                           size.width, size.height, nullptr, nullptr, GetModuleHandleW(nullptr), parameter);
}

bool scrollsPage(int song) { return pageScrolls(lyricsPageHeights[song], SECONDARY_CLIENT_SIZE.height); }

}  // namespace

// No instance: the system then files the classes under the executable's module, which is the
// module the windows are created with.
bool registerSecondaryClasses() {
    if (!registerSkinnedClass(BAND_WINDOW_CLASS, CS_HREDRAW | CS_VREDRAW, bandWindowProc, nullptr,
                              IDB_BAND + bitmapOffset))
        return false;
    for (int song = 1; song <= songCount; ++song) {
        lyricsWindowClassName(song, lyricsWindowClasses[song]);
        const HBITMAP page = loadPicture(IDB_LYRICS_BASE + song + bitmapOffset);
        lyricsPageHeights[song] = pictureHeight(page);
        if (!registerSkinnedClass(lyricsWindowClasses[song], 0, scrollsPage(song) ? tallLyricsWindowProc : lyricsWindowProc,
                                  nullptr, page))
            return false;
    }
    return true;
}

void openBandWindow() {
    DestroyWindow(secondaryWindow);
    secondaryWindow = createSecondaryWindow(BAND_WINDOW_CLASS, bandWindowTitle, BAND_WINDOW_STYLE);
}

void openLyricsWindow() {
    DestroyWindow(secondaryWindow);
    // The song selected in the list or started by the end of the previous one, not necessarily
    // the one the user last picked.
    const std::int32_t song = currentSong;
    if (song <= 0) {
        MessageBoxW(nullptr, noSongMessage, L"", MB_OK);
        return;
    }
    if (scrollsPage(song)) {
        secondaryWindow = createSecondaryWindow(lyricsWindowClasses[song], lyricsWindowTitle, LYRICS_WINDOW_STYLE,
                                                TALL_PAGE_STYLE,
                                                reinterpret_cast<void*>(static_cast<INT_PTR>(lyricsPageHeights[song])));
        return;
    }
    secondaryWindow = createSecondaryWindow(lyricsWindowClasses[song], lyricsWindowTitle, LYRICS_WINDOW_STYLE);
}

LRESULT CALLBACK bandWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        return DestroyWindow(secondaryWindow);
    case WM_DESTROY:
        return 0;  // nothing to release: the classes and their brushes live as long as the process
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK lyricsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        return DestroyWindow(secondaryWindow);
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
