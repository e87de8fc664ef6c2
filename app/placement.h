// How big the player's windows open and where, with this system's frames (the arithmetic is in
// placementLogic.h).
#pragma once

#include <windows.h>

#include "placementLogic.h"

// The outer size of a window of these styles, without a menu, whose client area is `client`:
// the caption and borders differ from one system to the next, and with the user's settings.
WindowSize windowSizeAround(WindowSize client, DWORD style, DWORD extendedStyle);

// The top-left corner of a window of outer size `window` centred on the desktop window's
// rectangle.
WindowOrigin desktopWindowOrigin(WindowSize window);
