#include "songListLogic.h"

void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state) {
    // The song first: once songChanged is seen, the song it announces must already be there.
    state.currentSong.store(selectedEntry);
    state.songChanged.store(1);
}
