// song-host-ALBUM.exe [SONG]: a bare window around the audio engine, with the album's songs as
// its resources. It plays SONG (1..5) and goes on from song to song as the engine asks, so the
// engine can be tested without the player's shell. Posting SELECT_SONG_MESSAGE with a song
// number (0 stops) to its window picks a song as the song list would.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>

#include "MP3Player.h"
#include "playState.h"
#include "resource.h"

namespace {

const wchar_t HOST_WINDOW_CLASS[] = L"songHostWindow";
constexpr UINT SELECT_SONG_MESSAGE = WM_APP + 1;

void postWakeUpClick() { PostMessageW(mainWindow, WM_LBUTTONDOWN, 0, 0x000A000A); }

// The loop's check before each message: start the selected song, or stop on 0.
void switchSongIfChanged() {
    const std::int32_t song = currentSong.load();
    if (song > 0 && song != startedSong.load()) {
        startedSong.store(song);
        if (loadSongResource(SONG_RESOURCE_BASE + song)) {
            isPlaying.store(0);
            mp3Player.startPlayback();
        }
    } else if (song == 0 && startedSong.load() != 0) {
        waveOutPause(mp3Player.waveOutDevice);
        waveOutClose(mp3Player.waveOutDevice);
        startedSong.store(0);
    }
}

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SELECT_SONG_MESSAGE:
        postWakeUpClick();
        currentSong.store(static_cast<std::int32_t>(wParam));
        return 0;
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
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HOST_WINDOW_CLASS;
    if (!RegisterClassW(&windowClass)) return 1;
    mainWindow = CreateWindowW(HOST_WINDOW_CLASS, L"Song host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100,
                               nullptr, nullptr, instance, nullptr);
    if (!mainWindow) return 1;
    ShowWindow(mainWindow, SW_SHOWNOACTIVATE);

    currentSong.store(firstSong());
    postWakeUpClick();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        switchSongIfChanged();
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
