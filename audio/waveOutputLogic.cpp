#include "waveOutputLogic.h"

std::int32_t songAfter(std::int32_t song, std::int32_t songs) { return song + 1 > songs ? 1 : song + 1; }

bool handleWaveOutMessage(unsigned message, std::atomic<std::int32_t>& currentSong,
                          const std::atomic<std::int32_t>& startedSong, std::atomic<std::int32_t>& isPlaying,
                          std::atomic<std::int32_t>& songEnded, std::int32_t songs) {
    switch (message) {
    case WAVE_OUT_DONE: {
        if (isPlaying.load() == 0) return false;  // a reset hands the buffer back: not an end
        // On from the song that ended, unless a song or the heading was chosen while it played:
        // that choice, not yet taken by the loop, comes next.
        std::int32_t ended = startedSong.load();
        currentSong.compare_exchange_strong(ended, songAfter(ended, songs));
        // Set before isPlaying clears, so the check that sees nothing playing sees the end too.
        songEnded.store(1);
        isPlaying.store(0);
        return true;
    }
    case WAVE_OUT_CLOSED:
        if (isPlaying.load() != 0) isPlaying.store(0);
        return false;
    default:
        return false;
    }
}

int runPlaybackStart(PlaybackStartOperations& operations, PlaybackStartState state) {
    // Before anything that can give up: a start that returned early would leave the old song
    // playing while the loop believes nothing plays. Its notices find isPlaying at 0.
    operations.resetDevice();
    if (operations.closeDevice()) operations.releasePlayBuffer();
    if (!operations.takeDecodedPcm()) {
        // At once rather than after the song's reported length: a song that gave no sound has no
        // length to trust, and silence in its place would only stall the album.
        if (++state.silentSongsInARow >= state.songs) return 0;
        state.currentSong.store(songAfter(state.currentSong.load(), state.songs));
        operations.wakeUpLoop();
        return 0;
    }
    state.silentSongsInARow = 0;
    if (!operations.queuePlayBuffer()) return 0;
    // Only now: the notices of the old device, given during the reset and close, must find 0.
    state.isPlaying.store(1);
    return 1;
}
