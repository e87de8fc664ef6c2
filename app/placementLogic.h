// Where the player's windows open: their top-left corner where the main window's would be if
// it were centred on the desktop.
#pragma once

constexpr int MAIN_WINDOW_WIDTH = 590;
constexpr int MAIN_WINDOW_HEIGHT = 300;

struct WindowOrigin {
    int left;
    int top;
};

// Each half is truncated toward zero, as C++ integer division does.
WindowOrigin centredWindowOrigin(int desktopWidth, int desktopHeight);
