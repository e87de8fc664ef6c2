// Where the player's windows open, on this desktop (the arithmetic is in placementLogic.h).
#pragma once

#include "placementLogic.h"

// The top-left corner of the main window centred on the desktop window's rectangle.
WindowOrigin desktopWindowOrigin();
