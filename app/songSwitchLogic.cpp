#include "songSwitchLogic.h"

#include "resource.h"

void runSongSwitchCheck(SongPlayState& state, SongSwitchOperations& operations) {
    if (state.isPlaying.load() == 1 && state.songChanged.load() == 0) return;

    const bool announced = state.songChanged.exchange(0) == 1;
    std::int32_t song = state.currentSong.load();
    // The song announced again with nothing playing: the end of an album of one song, whose
    // next song is itself (or a song that failed to load, picked once more).
    const bool again = announced && state.isPlaying.load() == 0;
    if (song > 0 && (song != state.startedSong.load() || again)) {
        operations.selectListEntry(song);
        // Stored before loading, so a song that fails to load is not tried again and again.
        state.startedSong.store(song);
        if (operations.loadSongResource(SONG_RESOURCE_BASE + song) == 1) {
            // Starting resets the old device, which reports its buffer done; with isPlaying
            // already 0 the end-of-song handling ignores that report.
            state.isPlaying.store(0);
            operations.startPlayback();
        }
        // The song may have ended during the decode and moved the selection on.
        song = state.currentSong.load();
        // A report shown during the load runs a message loop of its own, which fetches the wake-up
        // click of a song that ended meanwhile: with nothing playing, that song's successor would
        // wait for whatever message came next. Post the click again.
        if (song > 0 && song != state.startedSong.load() && state.isPlaying.load() == 0) operations.wakeUpLoop();
    }
    if (song == 0) {
        operations.pauseAndCloseDevice();
        state.startedSong.store(state.currentSong.load());
    }
}
