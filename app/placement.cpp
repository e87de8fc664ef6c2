/*
 * Asks the system for its frame and desktop measurements and passes them to the arithmetic in
 * placementLogic.
 */
#include "placement.h"

WindowSize windowSizeAround(WindowSize client, DWORD style, DWORD extendedStyle) {
    RECT frame = {0, 0, 0, 0};
    // Starting from an empty rectangle leaves just the frame's reach on each side.
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return outerSize(client, {frame.left, frame.top, frame.right, frame.bottom});
}

WindowOrigin desktopWindowOrigin(WindowSize window) {
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    return centredWindowOrigin(desktop.right - desktop.left, desktop.bottom - desktop.top, window);
}
