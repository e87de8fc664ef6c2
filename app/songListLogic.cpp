#include "songListLogic.h"

void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state) {
    // The song first: once songChanged is seen, the song it announces must already be there.
    state.currentSong.store(selectedEntry);
    state.songChanged.store(1);
}

int droppedListEntries(int entries, int room, int itemHeight, int border) {
    if (itemHeight <= 0) return entries;
    const int fit = (room - border) / itemHeight;
    if (fit >= entries) return entries;
    return fit > 1 ? fit : 1;
}
