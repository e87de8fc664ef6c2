// The player's window classes: each one's background is a picture the executable carries.
#pragma once

#include <windows.h>

// The application icon, at the size every class asks for.
HICON loadAppIcon();

// Registers a class with the application icon, the arrow cursor and a pattern brush made from
// bitmap `bitmapId` as its background; the brush lives as long as the process. True on success.
bool registerSkinnedClass(const wchar_t* className, UINT style, WNDPROC procedure, HINSTANCE instance,
                          int bitmapId);
// The same with a picture already loaded.
bool registerSkinnedClass(const wchar_t* className, UINT style, WNDPROC procedure, HINSTANCE instance,
                          HBITMAP picture);

// Bitmap `bitmapId` of the executable, and a loaded picture's height in pixels (0 for none).
HBITMAP loadPicture(int bitmapId);
int pictureHeight(HBITMAP picture);
