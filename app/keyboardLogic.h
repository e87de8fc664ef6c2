// What a key does in the player's windows, as in any desktop program: Tab and Shift+Tab move
// between the song list and the three buttons, Enter presses the focused button (Space the
// button presses itself), Escape closes the band or lyrics window, the media keys work the
// album, and every other key given to the song list moves its selection.
#pragma once

#include "keyCodes.h"

enum class KeyMessage { KeyDown, SystemKeyDown, Character, KeyUp, SystemKeyUp };
// Where the key goes: the window with the keyboard focus.
enum class KeyTarget { SongList, Button, MainWindow, SecondaryWindow, Elsewhere };

enum class KeyAction {
    Dispatch,     // as the control or window makes of it
    MoveFocus,    // to the next control in the tab order, or the previous one with Shift
    PressButton,  // the focused button, as a click would
    CloseWindow,  // the band or lyrics window
    MediaKey,     // handed to the main window as the application command it stands for
    MoveList,     // the list's own, marked as a key's move
    ListKeyUp,    // the list's own; the move it ends may be chosen
};

// key is the virtual-key code, or the character for KeyMessage::Character.
KeyAction keyAction(KeyMessage message, unsigned key, KeyTarget target);

// The control Tab moves the focus to from focusedId (any other value: from outside the tab
// order), or Shift+Tab when backwards: the list, then the buttons from the top down, and round.
int nextInTabOrder(int focusedId, bool backwards);
