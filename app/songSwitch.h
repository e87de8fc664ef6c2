// The song-switch check on the player's own song list, audio engine and play state.
#pragma once

void checkForSongSwitch();
