// The player's window classes: each one's background is a picture the executable carries.
#pragma once

#include <windows.h>

// The application icon, at the size every class asks for.
HICON loadAppIcon();

// Registers a class with the application icon, the arrow cursor and a pattern brush made from
// bitmap `bitmapId` as its background; the brush lives as long as the process. True on success.
bool registerSkinnedClass(const wchar_t* className, UINT style, WNDPROC procedure, HINSTANCE instance,
                          int bitmapId);
