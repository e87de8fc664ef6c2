// The song-switch check the message loop runs before dispatching each message: the one place
// where songs are started and stopped. It reaches the list and the audio engine only through
// SongSwitchOperations, so it runs without a window or a device.
#pragma once

#include <atomic>
#include <cstdint>

// The play-state values the check reads and writes (see playState.h).
struct SongPlayState {
    std::atomic<std::int32_t>& currentSong;
    std::atomic<std::int32_t>& startedSong;
    std::atomic<std::int32_t>& songChanged;
    std::atomic<std::int32_t>& isPlaying;
    std::atomic<std::int32_t>& songEnded;
};

class SongSwitchOperations {
public:
    virtual ~SongSwitchOperations() = default;
    virtual void selectListEntry(std::int32_t entry) = 0;            // CB_SETCURSEL on the song list
    virtual int loadSongResource(std::uint32_t resourceId) = 0;     // 1 when decoded
    virtual int startPlayback() = 0;                                 // 1 when queued; ignored
    virtual void pauseAndCloseDevice() = 0;                          // results not examined
    virtual void wakeUpLoop() = 0;                                   // posts the wake-up click
};

void runSongSwitchCheck(SongPlayState& state, SongSwitchOperations& operations);
