// A band's lyrics window whose page is taller than the window: the same window around a page that
// scrolls (scroll bar, mouse wheel, arrow and page keys, Home and End), from its top each time it
// opens. The EP's pages are one window high and keep the plain lyrics window.
#pragma once

#include <windows.h>

// The style a scrolling page's lyrics window adds to a lyrics window's.
constexpr DWORD TALL_PAGE_STYLE = WS_VSCROLL;

// The window's creation parameter is the page's height in pixels.
LRESULT CALLBACK tallLyricsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
