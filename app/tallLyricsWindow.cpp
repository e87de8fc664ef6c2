#include "tallLyricsWindow.h"

#include <cstdint>

#include "pageScrollLogic.h"
#include "secondaryWindows.h"

static_assert(WHEEL_NOTCH == WHEEL_DELTA);

namespace {

// At most one lyrics window is open at a time, and each opens afresh: its page and where it
// stands live here from its creation on.
int pageHeight = 0;
int top = 0;

int viewHeight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

void showTop(HWND window, int newTop) {
    if (newTop == top) return;
    top = newTop;
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, top, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

// The scroll bar's range is the page, its thumb the window's share of it.
LRESULT onCreate(HWND window, const CREATESTRUCTW& creation) {
    pageHeight = static_cast<int>(reinterpret_cast<std::intptr_t>(creation.lpCreateParams));
    top = 0;
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, pageHeight - 1,
                       static_cast<UINT>(viewHeight(window)), 0, 0};
    SetScrollInfo(window, SB_VERT, &info, FALSE);
    return 0;
}

// Restored from the task bar, the window is its page's height again: a key given to it while it
// was minimised, with no height, may have moved the page past its last windowful.
LRESULT onSize(HWND window) {
    SCROLLINFO info = {sizeof info, SIF_PAGE, 0, 0, static_cast<UINT>(viewHeight(window)), 0, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    showTop(window, keptTop(top, pageHeight, viewHeight(window)));
    return 0;
}

// The class's pattern brush is the page; laid from (0, -top), it shows the page's rows from top.
LRESULT onEraseBackground(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    SetBrushOrgEx(dc, 0, -top, nullptr);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
    return 1;
}

ScrollMove scrollBarMove(WORD request) {
    switch (request) {
    case SB_LINEUP:
        return ScrollMove::LineUp;
    case SB_LINEDOWN:
        return ScrollMove::LineDown;
    case SB_PAGEUP:
        return ScrollMove::PageUp;
    case SB_PAGEDOWN:
        return ScrollMove::PageDown;
    case SB_TOP:
        return ScrollMove::Top;
    case SB_BOTTOM:
        return ScrollMove::Bottom;
    default:
        return ScrollMove::None;
    }
}

LRESULT onVerticalScroll(HWND window, WORD request) {
    if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION) {
        // The 32-bit track position; the message's own is 16 bits.
        SCROLLINFO info = {sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, SB_VERT, &info);
        showTop(window, keptTop(info.nTrackPos, pageHeight, viewHeight(window)));
    } else {
        showTop(window, movedTop(top, scrollBarMove(request), pageHeight, viewHeight(window)));
    }
    return 0;
}

LRESULT onKeyDown(HWND window, WPARAM key, LPARAM lParam) {
    const ScrollMove move = keyScrollMove(static_cast<unsigned>(key));
    if (move == ScrollMove::None) return DefWindowProcW(window, WM_KEYDOWN, key, lParam);
    showTop(window, movedTop(top, move, pageHeight, viewHeight(window)));
    return 0;
}

LRESULT onMouseWheel(HWND window, WPARAM wParam) {
    showTop(window, wheeledTop(top, GET_WHEEL_DELTA_WPARAM(wParam), pageHeight, viewHeight(window)));
    return 0;
}

}  // namespace

LRESULT CALLBACK tallLyricsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_SIZE:
        return onSize(window);
    case WM_ERASEBKGND:
        return onEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_VSCROLL:
        return onVerticalScroll(window, LOWORD(wParam));
    case WM_KEYDOWN:
        return onKeyDown(window, wParam, lParam);
    case WM_MOUSEWHEEL:
        return onMouseWheel(window, wParam);
    default:
        return lyricsWindowProc(window, message, wParam, lParam);
    }
}
