/*
 * Works out the top row of a scrolled page from plain numbers, without a window. Keys become
 * moves, and moves, wheel turns and dragged positions all end in keptTop, so callers may pass a
 * top that has gone out of range.
 */
#include "pageScrollLogic.h"

#include <algorithm>

bool pageScrolls(int pageHeight, int viewHeight) { return pageHeight > viewHeight; }

// The floor of 0 also keeps keptTop's bounds in order, as std::clamp requires.
int lastTop(int pageHeight, int viewHeight) { return std::max(0, pageHeight - viewHeight); }

int keptTop(int top, int pageHeight, int viewHeight) { return std::clamp(top, 0, lastTop(pageHeight, viewHeight)); }

int movedTop(int top, ScrollMove move, int pageHeight, int viewHeight) {
    // A page's move keeps one line of the window before it in sight, so reading runs on.
    const int pageStep = std::max(LINE_STEP, viewHeight - LINE_STEP);
    switch (move) {
    case ScrollMove::None:
        // Still clamped below, so a top left out of range by a resize is corrected.
        break;
    case ScrollMove::LineUp:
        top -= LINE_STEP;
        break;
    case ScrollMove::LineDown:
        top += LINE_STEP;
        break;
    case ScrollMove::PageUp:
        top -= pageStep;
        break;
    case ScrollMove::PageDown:
        top += pageStep;
        break;
    case ScrollMove::Top:
        top = 0;
        break;
    case ScrollMove::Bottom:
        top = lastTop(pageHeight, viewHeight);
        break;
    }
    return keptTop(top, pageHeight, viewHeight);
}

int wheeledTop(int top, int delta, int pageHeight, int viewHeight) {
    // A fine wheel's fraction of a notch moves its share of the lines.
    return keptTop(top - delta * WHEEL_LINES * LINE_STEP / WHEEL_NOTCH, pageHeight, viewHeight);
}

ScrollMove keyScrollMove(unsigned key) {
    switch (key) {
    case KEY_UP:
        return ScrollMove::LineUp;
    case KEY_DOWN:
        return ScrollMove::LineDown;
    case KEY_PAGE_UP:
        return ScrollMove::PageUp;
    case KEY_PAGE_DOWN:
        return ScrollMove::PageDown;
    case KEY_HOME:
        return ScrollMove::Top;
    case KEY_END:
        return ScrollMove::Bottom;
    default:
        return ScrollMove::None;
    }
}
