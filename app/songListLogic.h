// What a notification of the song list does to the play state: whatever the notification, the
// list's selection becomes the current song and the loop is told to look again.
#pragma once

#include <cstdint>

#include "songSwitchLogic.h"

void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state);

// How many entries the dropped list shows so that it ends within room pixels below the list's
// field, each entry itemHeight high, with border pixels of frame: all of them where they fit,
// else as many as fit (at least one), and the list scrolls to the others.
int droppedListEntries(int entries, int room, int itemHeight, int border);
