// Keys typed as a person types them: through the system's input, to whichever window of the
// foreground has the keyboard focus, so the program sees the keys' state as well as their
// messages.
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
