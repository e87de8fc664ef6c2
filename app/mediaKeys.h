// The media keys' application commands (mediaKeysLogic) on the player's play state and list.
#pragma once

#include <windows.h>

// Acts on the command and returns true, or returns false for a command that is not the album's.
// fromKey: the command stands for a key's press.
bool takeMediaCommand(int appCommand, bool fromKey);

// Dispatches a media key's press so that its command is taken once, whichever window has the
// focus: Wine sends the command as the key is fetched, Windows as the key reaches the default
// window procedure, which a control or the band and lyrics windows may never pass it on to.
void dispatchMediaKey(const MSG& message);
