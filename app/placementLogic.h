// How big the player's windows open and where: each is as big as its picture plus the frame the
// system draws around it, and opens with its top-left corner where the main window's would be if
// that were centred on the desktop.
#pragma once

#include "albumSizes.h"

struct WindowSize {
    int width;
    int height;
};

struct WindowOrigin {
    int left;
    int top;
};

// The client areas: the skin and the band's or a lyrics page, whole.
constexpr WindowSize MAIN_CLIENT_SIZE = {SKIN_WIDTH, SKIN_HEIGHT};
constexpr WindowSize SECONDARY_CLIENT_SIZE = {PAGE_WIDTH, PAGE_HEIGHT};

// How far a window's frame (caption and borders) reaches out from its client area on each
// side, as the system puts it around an empty client rectangle: left and top zero or less,
// right and bottom zero or more.
struct FrameEdges {
    int left;
    int top;
    int right;
    int bottom;
};

// The outer size of a window whose client area is `client` inside `frame`.
WindowSize outerSize(WindowSize client, FrameEdges frame);

// The top-left corner of a window of outer size `window` centred on the desktop; each half is
// truncated toward zero, as C++ integer division does.
WindowOrigin centredWindowOrigin(int desktopWidth, int desktopHeight, WindowSize window);
