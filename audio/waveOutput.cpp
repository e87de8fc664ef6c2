// Playing a decoded song through the wave mapper as one buffer, and noticing its end.
#include "MP3Player.h"

#include <cstring>

#include "playState.h"
#include "waveOutEvents.h"

static_assert(WAVE_OUT_OPENED == WOM_OPEN && WAVE_OUT_CLOSED == WOM_CLOSE && WAVE_OUT_DONE == WOM_DONE,
              "the wave-out notices");

namespace {

BYTE* playBuffer = nullptr;  // the PCM queued on the device, pcmSize bytes of the song playing
WAVEHDR waveHeader;

// Runs on the system's wave-out thread: flags changes and posts, nothing else.
void CALLBACK onWaveOutEvent(HWAVEOUT, UINT message, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    if (handleWaveOutMessage(message, currentSong, isPlaying))
        PostMessageW(mainWindow, WM_LBUTTONDOWN, 0, WAKE_UP_CLICK_POINT);
}

}  // namespace

int MP3Player::startPlayback() {
    if (!pcmBuffer) return 0;

    // Stops the song playing; its reset WOM_DONE and WOM_CLOSE find isPlaying at 0.
    waveOutReset(waveOutDevice);
    const MMRESULT closed = waveOutClose(waveOutDevice);
    // The old buffer is free once its device is closed, by this close or earlier by the stop
    // (under Wine that close succeeds even with the buffer queued, and this one finds no handle).
    if (closed == MMSYSERR_NOERROR || closed == MMSYSERR_INVALHANDLE) {
        LocalFree(playBuffer);
        playBuffer = nullptr;
    }

    BYTE* copy = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, pcmSize));
    if (!copy) {
        LocalFree(pcmBuffer);
        pcmBuffer = nullptr;
        return 0;
    }
    playBuffer = copy;
    std::memcpy(playBuffer, pcmBuffer, pcmSize);
    LocalFree(pcmBuffer);
    pcmBuffer = nullptr;

    std::memset(&waveHeader, 0, sizeof waveHeader);
    waveHeader.lpData = reinterpret_cast<LPSTR>(playBuffer);
    waveHeader.dwBufferLength = pcmSize;

    waveOutOpen(&waveOutDevice, WAVE_MAPPER, &pcmFormat, reinterpret_cast<DWORD_PTR>(onWaveOutEvent),
                reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION | WAVE_ALLOWSYNC);
    waveOutPrepareHeader(waveOutDevice, &waveHeader, sizeof waveHeader);
    if (waveOutWrite(waveOutDevice, &waveHeader, sizeof waveHeader) != MMSYSERR_NOERROR) return 0;
    // Only now: the notices of the old device, given during the reset and close, must find 0.
    isPlaying.store(1);
    return 1;
}
