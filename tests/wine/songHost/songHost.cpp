// song-host-ALBUM.exe [SONG]: a bare window around the audio engine, with the album's songs as
// its resources. Its message loop runs the player's own song-switch check, so it plays SONG
// (1..5) and goes on from song to song as the engine asks, without the player's windows.
// Posting SELECT_SONG_MESSAGE with a song number (0 stops) to its window picks a song as the
// song list would; sending it STARTED_PCM_SIZE_MESSAGE with n answers the pcmSize that the n-th
// start (from 0) gave the device, or -1 before that start.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <vector>

#include "MP3Player.h"
#include "playState.h"
#include "songListLogic.h"
#include "songSwitchLogic.h"
#include "systemLibraries.h"

namespace {

const wchar_t HOST_WINDOW_CLASS[] = L"songHostWindow";
constexpr UINT SELECT_SONG_MESSAGE = WM_APP + 1;
constexpr UINT STARTED_PCM_SIZE_MESSAGE = WM_APP + 2;

std::vector<std::uint32_t> startedPcmSizes;  // one per start, in the order the device opened

SongPlayState playState{currentSong, startedSong, songChanged, isPlaying, songEnded};

// The player's song-switch check on the engine; the host has no list to show the selection in.
class HostOperations : public SongSwitchOperations {
public:
    void selectListEntry(std::int32_t) override {}
    int loadSongResource(std::uint32_t resourceId) override { return ::loadSongResource(resourceId); }
    int startPlayback() override {
        startedPcmSizes.push_back(mp3Player.pcmSize);
        return mp3Player.startPlayback();
    }
    void pauseAndCloseDevice() override {
        waveOutPause(mp3Player.waveOutDevice);
        waveOutClose(mp3Player.waveOutDevice);
    }
    void wakeUpLoop() override { postWakeUpClick(); }
};

// As the player's list does for any notification: the click first, then the selection.
void selectSong(std::int32_t song) {
    postWakeUpClick();
    noteSongListNotification(song, playState);
}

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SELECT_SONG_MESSAGE:
        selectSong(static_cast<std::int32_t>(wParam));
        return 0;
    case STARTED_PCM_SIZE_MESSAGE:
        return wParam < startedPcmSizes.size() ? static_cast<LRESULT>(startedPcmSizes[wParam]) : -1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int firstSong() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    return argv && argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    searchOnlyTheSystemFolder();  // as the player starts
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HOST_WINDOW_CLASS;
    if (!RegisterClassW(&windowClass)) return 1;
    mainWindow = CreateWindowW(HOST_WINDOW_CLASS, L"Song host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100,
                               nullptr, nullptr, instance, nullptr);
    if (!mainWindow) return 1;
    // The first song's click is queued before the window shows: a test that finds the window
    // and posts to it then comes after that song's load.
    selectSong(firstSong());
    ShowWindow(mainWindow, SW_SHOWNOACTIVATE);

    HostOperations operations;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        runSongSwitchCheck(playState, operations);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
