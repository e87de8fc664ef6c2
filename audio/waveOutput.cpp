// Playing a decoded song through the wave mapper as one buffer, and noticing its end.
#include "MP3Player.h"

#include <cstring>

#include "checkReport.h"
#include "playState.h"
#include "waveOutputLogic.h"

static_assert(WAVE_OUT_OPENED == WOM_OPEN && WAVE_OUT_CLOSED == WOM_CLOSE && WAVE_OUT_DONE == WOM_DONE,
              "the wave-out notices");

namespace {

BYTE* playBuffer = nullptr;  // the PCM queued on the device, pcmSize bytes of the song playing
WAVEHDR waveHeader;
int silentSongsInARow = 0;

// Runs on the system's wave-out thread: flags changes and posts, nothing else.
void CALLBACK onWaveOutEvent(HWAVEOUT, UINT message, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    if (handleWaveOutMessage(message, currentSong, startedSong, isPlaying, songEnded, songCount)) postWakeUpClick();
}

class DeviceOperations final : public PlaybackStartOperations {
public:
    explicit DeviceOperations(MP3Player& player) : player(player) {}

    void resetDevice() override { waveOutReset(player.waveOutDevice); }
    // The old buffer is free once its device is closed, by this close or earlier by the stop
    // (under Wine that close succeeds even with the buffer queued, and this one finds no handle).
    bool closeDevice() override {
        const MMRESULT closed = waveOutClose(player.waveOutDevice);
        return closed == MMSYSERR_NOERROR || closed == MMSYSERR_INVALHANDLE;
    }
    void releasePlayBuffer() override {
        LocalFree(playBuffer);
        playBuffer = nullptr;
    }
    // The decoded PCM is released here whether or not the copy could be made. A device given no
    // bytes never hands its buffer back, so a song with none is not queued at all.
    bool takeDecodedPcm() override {
        bool copied = false;
        if (player.pcmBuffer && player.pcmSize > 0) {
            playBuffer = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, player.pcmSize));
            copied = MP3_CHECK(playBuffer != 0);
            if (copied) std::memcpy(playBuffer, player.pcmBuffer, player.pcmSize);
        }
        LocalFree(player.pcmBuffer);
        player.pcmBuffer = nullptr;
        return copied;
    }
    void wakeUpLoop() override { postWakeUpClick(); }
    bool queuePlayBuffer() override {
        std::memset(&waveHeader, 0, sizeof waveHeader);
        waveHeader.lpData = reinterpret_cast<LPSTR>(playBuffer);
        waveHeader.dwBufferLength = player.pcmSize;
        waveOutOpen(&player.waveOutDevice, WAVE_MAPPER, &pcmFormat, reinterpret_cast<DWORD_PTR>(onWaveOutEvent),
                    reinterpret_cast<DWORD_PTR>(&player), CALLBACK_FUNCTION | WAVE_ALLOWSYNC);
        waveOutPrepareHeader(player.waveOutDevice, &waveHeader, sizeof waveHeader);
        return waveOutWrite(player.waveOutDevice, &waveHeader, sizeof waveHeader) == MMSYSERR_NOERROR;
    }

private:
    MP3Player& player;
};

}  // namespace

int MP3Player::startPlayback() {
    DeviceOperations operations(*this);
    return runPlaybackStart(operations, {currentSong, isPlaying, silentSongsInARow, songCount});
}
