#include "songSwitch.h"

#include <windows.h>

#include "MP3Player.h"
#include "mainWindow.h"
#include "playState.h"
#include "songSwitchLogic.h"

namespace {

class PlayerOperations : public SongSwitchOperations {
public:
    void selectListEntry(std::int32_t entry) override { SendMessageW(songList, CB_SETCURSEL, entry, 0); }
    int loadSongResource(std::uint32_t resourceId) override { return ::loadSongResource(resourceId); }
    int startPlayback() override { return mp3Player.startPlayback(); }
    // While the song's buffer is still queued the close fails, leaving the device open and
    // paused; the next start resets and closes it.
    void pauseAndCloseDevice() override {
        waveOutPause(mp3Player.waveOutDevice);
        waveOutClose(mp3Player.waveOutDevice);
    }
    void wakeUpLoop() override { postWakeUpClick(); }
};

}  // namespace

void checkForSongSwitch() {
    static PlayerOperations operations;
    SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
    runSongSwitchCheck(state, operations);
}
