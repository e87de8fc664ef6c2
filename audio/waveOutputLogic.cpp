#include "waveOutEvents.h"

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
