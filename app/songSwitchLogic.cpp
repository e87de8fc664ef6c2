#include "songSwitchLogic.h"

#include "resource.h"

void runSongSwitchCheck(SongPlayState& state, SongSwitchOperations& operations) {
    if (state.isPlaying.load() == 1 && state.songChanged.load() == 0) return;

    state.songChanged.store(0);
    // Taken once: the end of a one-song album's song leaves the number as it was, and must still
    // start it again, as the end of any album's last song starts its first.
    const bool ended = state.songEnded.exchange(0) == 1;
    std::int32_t song = state.currentSong.load();
    if (song > 0 && (song != state.startedSong.load() || ended)) {
        operations.selectListEntry(song);
        // Stored before loading, so a song that fails to load is not tried again and again.
        state.startedSong.store(song);
        if (operations.loadSongResource(SONG_RESOURCE_BASE + song) == 1) {
            // Starting resets the old device, which reports its buffer done; with isPlaying
            // already 0 the end-of-song handling ignores that report.
            state.isPlaying.store(0);
            // An end during the decode was the old song's, which moved the selection on from this
            // one: this one has only begun, and stays the current song unless the list was used
            // meanwhile (a report's own message loop).
            if (state.songEnded.exchange(0) == 1 && state.songChanged.load() == 0) state.currentSong.store(song);
            operations.startPlayback();
        }
        // After a failed load, the old song may have ended meanwhile and moved the selection on.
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
