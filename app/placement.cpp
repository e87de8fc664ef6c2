/*
 * Measures the desktop window and hands its size to the centring arithmetic.
 */
#include "placement.h"

#include <windows.h>

WindowOrigin desktopWindowOrigin() {
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    return centredWindowOrigin(desktop.right - desktop.left, desktop.bottom - desktop.top);
}
