#include "waveOutputLogic.h"

#include "resource.h"

bool handleWaveOutMessage(unsigned message, std::atomic<std::int32_t>& currentSong,
                          std::atomic<std::int32_t>& isPlaying) {
    switch (message) {
    case WAVE_OUT_DONE: {
        if (isPlaying.load() == 0) return false;  // a reset hands the buffer back: not an end
        const std::int32_t next = currentSong.load() + 1;
        currentSong.store(next > SONG_COUNT ? 1 : next);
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
