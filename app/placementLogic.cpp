/*
 * Plain arithmetic for window sizes and centring, free of system calls.
 */
#include "placementLogic.h"

WindowSize outerSize(WindowSize client, FrameEdges frame) {
    return {client.width + frame.right - frame.left, client.height + frame.bottom - frame.top};
}

WindowOrigin centredWindowOrigin(int desktopWidth, int desktopHeight, WindowSize window) {
    // A window 801 wide on a 1025 desktop starts at 512 - 400 = 112.
    return {desktopWidth / 2 - window.width / 2, desktopHeight / 2 - window.height / 2};
}
