// What a notification of the song list does to the play state: whatever the notification, the
// list's selection becomes the current song and the loop is told to look again.
#pragma once

#include <cstdint>

#include "songSwitchLogic.h"

void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state);
