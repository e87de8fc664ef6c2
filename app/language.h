// The interface language: chosen once, before any window exists, from the keyboard layout that
// is active for the user.
#pragma once

#include <windows.h>

// Rewrites the caption table and bitmapOffset for the language of the active keyboard layout;
// the defaults stand for a language other than Italian or English. Then the captions the album
// gives for that language (its English ones for any other) replace the built-in ones.
void chooseInterfaceLanguage();

// True when layout is this thread's keyboard layout and not null.
bool isActiveKeyboardLayout(HKL layout);
