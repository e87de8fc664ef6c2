// The song list's notifications and the keys given to it, turned into the choice of a song
// (songListLogic): the only way the list changes the current song.
#pragma once

#include <windows.h>

// Whatever the notification of the list, in the main window's command.
void onSongListNotification(WORD code);
// Dispatches a key message for the list as a move of its selection, which starts nothing yet.
void dispatchSongListMove(const MSG& message);
// Dispatches a key's rising at the list; the move it ends is chosen unless another key follows.
void dispatchSongListKeyUp(const MSG& message);
