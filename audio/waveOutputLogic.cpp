#include "waveOutputLogic.h"

std::int32_t songAfter(std::int32_t song, std::int32_t songs) { return song + 1 > songs ? 1 : song + 1; }

bool handleWaveOutMessage(unsigned message, std::atomic<std::int32_t>& currentSong,
                          std::atomic<std::int32_t>& isPlaying, std::int32_t songs) {
    switch (message) {
    case WAVE_OUT_DONE: {
        if (isPlaying.load() == 0) return false;  // a reset hands the buffer back: not an end
        currentSong.store(songAfter(currentSong.load(), songs));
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

int runPlaybackStart(PlaybackStartOperations& operations, std::atomic<std::int32_t>& isPlaying) {
    // Before anything that can give up: a start that returned early would leave the old song
    // playing while the loop believes nothing plays. Its notices find isPlaying at 0.
    operations.resetDevice();
    if (operations.closeDevice()) operations.releasePlayBuffer();
    if (!operations.takeDecodedPcm() || !operations.queuePlayBuffer()) return 0;
    // Only now: the notices of the old device, given during the reset and close, must find 0.
    isPlaying.store(1);
    return 1;
}
