// Wave output apart from the device: the order of the steps that start a song, and what the
// wave-out callback does with each notice (the end of a song moves the selection on and asks
// for the wake-up click).
#pragma once

#include <atomic>
#include <cstdint>

#include "resource.h"

// The wave-out notices (WOM_OPEN, WOM_CLOSE, WOM_DONE).
constexpr unsigned WAVE_OUT_OPENED = 955;
constexpr unsigned WAVE_OUT_CLOSED = 956;
constexpr unsigned WAVE_OUT_DONE = 957;

// The wake-up click lands at the point (10, 10).
constexpr std::uint32_t WAKE_UP_CLICK_POINT = 0x000A000A;

// The song after song (1..songs): the next one, and after the last the first.
std::int32_t songAfter(std::int32_t song, std::int32_t songs);

// Updates the play state for one notice. True when the wake-up click must be posted: only for
// the end of a song that was playing, never for the notices of a device being reset or closed;
// that end also sets songEnded. It moves the selection on only from the song the loop last
// started (startedSong): a song chosen since, or the heading, is not yet started and stands.
// songs: how many the album holds.
bool handleWaveOutMessage(unsigned message, std::atomic<std::int32_t>& currentSong,
                          const std::atomic<std::int32_t>& startedSong, std::atomic<std::int32_t>& isPlaying,
                          std::atomic<std::int32_t>& songEnded, std::int32_t songs = SONG_COUNT);

// The steps of a start, on the device and the buffers (waveOutput.cpp does them).
class PlaybackStartOperations {
public:
    virtual void resetDevice() = 0;        // the song playing stops and its buffer comes back
    virtual bool closeDevice() = 0;        // true when the old device is closed and its buffer free
    virtual void releasePlayBuffer() = 0;  // the buffer the old device played
    // Moves the decoded PCM into a new play buffer; false when there is none to move (the song gave
    // no sound, or no buffer could hold it).
    virtual bool takeDecodedPcm() = 0;
    virtual bool queuePlayBuffer() = 0;    // open, prepare and write; true when the write succeeded
    virtual void wakeUpLoop() = 0;         // posts the wake-up click

protected:
    ~PlaybackStartOperations() = default;
};

// What a start reads and writes: the play state, and how many songs in a row had nothing to play
// (the GUI thread's alone).
struct PlaybackStartState {
    std::atomic<std::int32_t>& currentSong;
    std::atomic<std::int32_t>& isPlaying;
    int& silentSongsInARow;
    std::int32_t songs = SONG_COUNT;  // how many the album holds
};

// Starts the decoded song: 1 when it is queued, and only then isPlaying becomes 1. The old
// device is reset and closed first, whatever follows. A song with nothing to play ends as it
// starts: the selection moves on and the loop is woken, as at the end of a song; unless a whole
// round of songs has had nothing to play, when the album stops rather than decode them forever.
int runPlaybackStart(PlaybackStartOperations& operations, PlaybackStartState state);
