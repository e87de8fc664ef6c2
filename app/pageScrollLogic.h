// Where a lyrics page taller than its window stands as the listener scrolls it: the row of the
// page at the window's top, from 0 (the page's top) to the last that still fills the window.
#pragma once

#include "keyCodes.h"

// One wheel notch, as winuser.h's WHEEL_DELTA.
constexpr int WHEEL_NOTCH = 120;
// A line of the page's words: the EP's 12 px type, 17 px apart (the album tools' layout).
constexpr int LINE_STEP = 17;
// Lines a wheel notch moves, as the system's default.
constexpr int WHEEL_LINES = 3;

enum class ScrollMove { None, LineUp, LineDown, PageUp, PageDown, Top, Bottom };

// Only a page taller than the window scrolls; the EP's are one window high.
bool pageScrolls(int pageHeight, int viewHeight);

// The last top row that still fills the window; 0 for a page no taller than it.
int lastTop(int pageHeight, int viewHeight);

// The top row after `move`, kept between 0 and lastTop.
int movedTop(int top, ScrollMove move, int pageHeight, int viewHeight);

// The top row after the wheel turned by `delta` (WHEEL_NOTCH a notch, positive away from the
// listener, which shows the page's earlier rows), kept between 0 and lastTop.
int wheeledTop(int top, int delta, int pageHeight, int viewHeight);

// `top` kept between 0 and lastTop (a scroll bar's thumb dragged anywhere).
int keptTop(int top, int pageHeight, int viewHeight);

// The move a key stands for in a scrolling page; ScrollMove::None for any other key.
ScrollMove keyScrollMove(unsigned key);
