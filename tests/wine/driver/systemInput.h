// Keys typed and clicks made as a person makes them: through the system's input, the keys to
// whichever window of the foreground has the keyboard focus, so the program sees the keys'
// state as well as their messages, and the clicks to whatever is under the pointer.
#pragma once

#include <windows.h>

// Brings `window` to the foreground, where typed keys go; waits until it is there.
bool bringToFront(HWND window);

// A key pressed and released.
void typeKey(WORD key);
// A key held down for `presses` presses (the first and the keyboard's repeats), then released.
void holdKey(WORD key, int presses);
// Tab with Shift held.
void typeShiftTab();

// Moves the pointer to this point of the screen and clicks the left button there.
void clickAt(POINT screenPoint);
// Moves the pointer to this point of the screen and turns the wheel there by `notches`, each
// towards the user (which shows what lies further down) where positive.
void turnWheelAt(POINT screenPoint, int notches);
