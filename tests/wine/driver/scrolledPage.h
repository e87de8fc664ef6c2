// A page that a window scrolls, as a test watches it on the screen.
#pragma once

#include <windows.h>

#include "secondaryWindowPixels.h"

// The page's row at the window's top once it shows `row`, waited for; else where it stands.
int waitForRow(HWND window, const Picture& page, int row);
// Waits until the window shows some row of the page other than `row`, and gives it.
int waitForRowOtherThan(HWND window, const Picture& page, int row);
// The centre of the window's client area on the screen, where the wheel is turned over it.
POINT clientCentre(HWND window);
