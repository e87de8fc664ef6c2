// The band window and the lyrics windows: plain top-level windows whose whole content is their
// class background, a picture carried by the executable. At most one of them is open at a time.
#pragma once

#include <windows.h>

// The band or lyrics window created last; never cleared, so once the user has closed that window
// it names a destroyed one, which DestroyWindow takes as a no-op.
extern HWND secondaryWindow;

// Registers the band window's class and the five lyrics classes, stopping at the first failure;
// needs the interface language, which decides the pictures. Returns whether all succeeded.
bool registerSecondaryClasses();

// Replaces the open secondary window with the band picture.
void openBandWindow();
// Replaces the open secondary window with the lyrics page of the selected song, or, with no
// song selected, closes it and tells the user to pick one.
void openLyricsWindow();

LRESULT CALLBACK bandWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK lyricsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
