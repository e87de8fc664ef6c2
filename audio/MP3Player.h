// The audio engine: decodes an embedded MP3 song into one PCM buffer and plays it through
// wave-out, posting the wake-up click to the main window when it has played out.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

class MP3Player {
public:
    HWAVEOUT waveOutDevice;
    std::uint32_t pcmSize;  // the bytes of PCM the codec gave; pcmBuffer may be larger
    double durationInSeconds;
    BYTE* pcmBuffer;

    // Decodes a whole MP3 file into pcmBuffer (16-bit stereo 44100 Hz). S_OK, or E_FAIL when
    // no conversion stream could be opened.
    HRESULT decodeFromMemory(const BYTE* source, std::uint32_t sourceSize);
    // Queues pcmBuffer on a newly opened device; 1 when the device took it.
    int startPlayback();
};

extern MP3Player mp3Player;  // the process's one player, all zero at start

// The one sound format of the player: 16-bit stereo PCM at 44100 Hz. The decoder makes it and
// the wave-out device plays it.
extern const WAVEFORMATEX pcmFormat;

// Loads raw-data resource `resourceId` of the executable and decodes it into mp3Player;
// 1 when this call's decode succeeded.
int loadSongResource(std::uint32_t resourceId);
