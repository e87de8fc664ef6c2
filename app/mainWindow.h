// The main window: its class, its controls and its procedure.
#pragma once

#include <windows.h>

#include "placementLogic.h"
#include "playState.h"  // mainWindow

extern HWND songList;
extern HWND bandButton;
extern HWND socialButton;
extern HWND lyricsButton;

bool registerMainWindowClass(HINSTANCE instance);
// The main window's outer size, its client area the whole skin inside this system's frame, and
// the top-left corner it opens at, centred on the desktop.
WindowSize mainWindowSize();
WindowOrigin mainWindowOrigin();
// Creates the main window (stored in mainWindow) and its controls; null when the window could
// not be created.
HWND createMainWindow();
// Shows the window and hands the keyboard focus to the song list, whose focus notification
// makes the first fetched message run the song-switch check.
void showMainWindow(int showCommand);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
