// The player's entry: start-up, then the one message loop of the process, which is also where
// songs are started.
#include <windows.h>

#include "albumTexts.h"
#include "keyboard.h"
#include "language.h"
#include "mainWindow.h"
#include "secondaryWindows.h"
#include "songSwitch.h"
#include "systemLibraries.h"

namespace {

void reportFailure(const wchar_t* text) { MessageBoxW(nullptr, text, L"Error!", MB_ICONEXCLAMATION | MB_OK); }

void runMessageLoop() {
    MSG message;
    // An error (-1) is treated as any other message: only WM_QUIT ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        // Before dispatching, so every message, even one for another window, may start a song.
        checkForSongSwitch();
        if (takeKeyboardMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Before anything loads a library: none may come from the folder the player was started from.
    searchOnlyTheSystemFolder();
    // First: the class registration already takes the album's texts, the language's bitmaps and
    // captions.
    loadAlbumTexts();
    chooseInterfaceLanguage();
    if (!registerMainWindowClass(instance)) {
        reportFailure(L"Window Registration Failed!");
        return 0;
    }
    if (!createMainWindow()) {
        reportFailure(L"Window Creation Failed!");
        return 0;
    }
    showMainWindow(showCommand);
    // After the main window shows, which needs none of their bitmaps; before the loop, the only
    // place their windows are opened from.
    if (!registerSecondaryClasses()) {
        reportFailure(L"Window Registration Failed!");
        return 0;
    }
    runMessageLoop();
    return 0;
}
