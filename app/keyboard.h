// The keys of the player's windows, taken in the message loop before a control sees them
// (keyboardLogic says which does what).
#pragma once

#include <windows.h>

// Acts on a key message for the main window, its controls or the band or lyrics window;
// returns whether it did, the message then being dealt with. Any other message: false.
bool takeKeyboardMessage(const MSG& message);

// The control with the focus when the main window is left, given the focus again when the
// window is activated; false when there is none yet: at start-up the song list takes the focus
// only once its heading is selected, so that its first notification reports the heading.
void rememberControlFocus();
bool restoreControlFocus();
