#include "mainWindow.h"

#include <commctrl.h>

#include <initializer_list>

#include "captions.h"
#include "controlColour.h"
#include "controlFont.h"
#include "keyboard.h"
#include "mediaKeys.h"
#include "placement.h"
#include "resource.h"
#include "secondaryWindows.h"
#include "skinnedClass.h"
#include "songListChoice.h"
#include "songListLogic.h"
#include "webPages.h"

HWND songList = nullptr;
HWND bandButton = nullptr;
HWND socialButton = nullptr;
HWND lyricsButton = nullptr;

namespace {

const wchar_t MAIN_WINDOW_CLASS[] = L"myWindowClass";
constexpr DWORD MAIN_WINDOW_EX_STYLE = WS_EX_COMPOSITED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
// No sizing border and no maximise box: the skin has one size.
constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Where the controls sit on the skin, in client coordinates.
constexpr DWORD SONG_LIST_STYLE = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr int SONG_LIST_LEFT = 6;
constexpr int SONG_LIST_TOP = 29;
constexpr int SONG_LIST_WIDTH = 375;
constexpr int SONG_LIST_HEIGHT = 400;  // with the drop-down open
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr int BUTTON_LEFT = 423;
constexpr int BUTTON_WIDTH = 120;
constexpr int BUTTON_HEIGHT = 32;
constexpr int BAND_BUTTON_TOP = 68;
constexpr int LYRICS_BUTTON_TOP = 108;
constexpr int SOCIAL_BUTTON_TOP = 148;

HWND createControl(const wchar_t* className, const wchar_t* text, DWORD style, int left, int top, int width,
                   int height, int id) {
    return CreateWindowExW(0, className, text, style, left, top, width, height, mainWindow,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// A long album's dropped list would run off the window, and past the screen's edge; it ends at
// the window's bottom instead and scrolls, so every title stays in reach of the mouse and keys.
void fitDroppedList() {
    RECT client;
    RECT field;
    GetClientRect(mainWindow, &client);
    GetWindowRect(songList, &field);
    MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&field), 2);
    const int entries = static_cast<int>(SendMessageW(songList, CB_GETCOUNT, 0, 0));
    const int itemHeight = static_cast<int>(SendMessageW(songList, CB_GETITEMHEIGHT, 0, 0));
    const int shown = droppedListEntries(entries, client.bottom - field.bottom, itemHeight, 2 * GetSystemMetrics(SM_CYBORDER));
    if (shown < entries) SendMessageW(songList, CB_SETMINVISIBLE, shown, 0);
}

void createSongList() {
    songList = createControl(L"ComboBox", nullptr, SONG_LIST_STYLE, SONG_LIST_LEFT, SONG_LIST_TOP, SONG_LIST_WIDTH,
                             SONG_LIST_HEIGHT, IDC_SONG_LIST);
    // Unsorted, so entry n is song n.
    SendMessageW(songList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(songListHeading));
    for (int song = 1; song <= songCount; ++song)
        SendMessageW(songList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(songTitles[song - 1]));
    fitDroppedList();
}

HWND createButton(const wchar_t* caption, int top, int id) {
    return createControl(L"BUTTON", caption, BUTTON_STYLE, BUTTON_LEFT, top, BUTTON_WIDTH, BUTTON_HEIGHT, id);
}

void setButtonFonts() {
    // The song list keeps the system font.
    for (HWND button : {bandButton, socialButton, lyricsButton})
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont), TRUE);
}

LRESULT onCommand(WPARAM wParam) {
    // Posted first: the loop cannot fetch it before this command has changed the play state.
    postWakeUpClick();
    switch (LOWORD(wParam)) {
    case IDC_SONG_LIST:
        onSongListNotification(HIWORD(wParam));
        break;
    case IDC_BAND_BUTTON:
        openBandWindow();
        break;
    case IDC_SOCIAL_BUTTON:
        openBandPages();
        break;
    case IDC_LYRICS_BUTTON:
        openLyricsWindow();
        break;
    }
    return 0;
}

// Restoring the minimised window: lets it open and brings it to the front.
LRESULT onQueryOpen() {
    postWakeUpClick();
    return SetForegroundWindow(mainWindow);
}

// The media keys, from whichever of the player's windows has the focus.
LRESULT onAppCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (takeMediaCommand(GET_APPCOMMAND_LPARAM(lParam), GET_DEVICE_LPARAM(lParam) == FAPPCOMMAND_KEY)) return TRUE;
    return DefWindowProcW(window, WM_APPCOMMAND, wParam, lParam);
}

// The keyboard comes back to the control it left, not to the window itself.
LRESULT onActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE)
        rememberControlFocus();
    else if (!HIWORD(wParam) && restoreControlFocus())  // not while minimised
        return 0;
    return DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
}

}  // namespace

bool registerMainWindowClass(HINSTANCE instance) {
    return registerSkinnedClass(MAIN_WINDOW_CLASS, CS_HREDRAW | CS_VREDRAW, mainWindowProc, instance, IDB_SKIN);
}

WindowSize mainWindowSize() {
    return windowSizeAround(MAIN_CLIENT_SIZE, MAIN_WINDOW_STYLE, MAIN_WINDOW_EX_STYLE);
}

WindowOrigin mainWindowOrigin() {
    return desktopWindowOrigin(mainWindowSize());
}

HWND createMainWindow() {
    const WindowSize size = mainWindowSize();
    const WindowOrigin origin = desktopWindowOrigin(size);
    // Stored at once: the wake-up click and the end of a song are posted to it.
    mainWindow = CreateWindowExW(MAIN_WINDOW_EX_STYLE, MAIN_WINDOW_CLASS, mainWindowTitle, MAIN_WINDOW_STYLE,
                                 origin.left, origin.top, size.width, size.height, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    createSongList();
    bandButton = createButton(bandButtonCaption, BAND_BUTTON_TOP, IDC_BAND_BUTTON);
    socialButton = createButton(socialButtonCaption, SOCIAL_BUTTON_TOP, IDC_SOCIAL_BUTTON);
    lyricsButton = createButton(lyricsButtonCaption, LYRICS_BUTTON_TOP, IDC_LYRICS_BUTTON);
    setButtonFonts();
    return mainWindow;
}

void showMainWindow(int showCommand) {
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    SendMessageW(songList, CB_SETCURSEL, 0, 0);
    SetFocus(songList);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return onCommand(wParam);
    case WM_CLOSE:
        return DestroyWindow(window);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_QUERYOPEN:
        return onQueryOpen();
    case WM_APPCOMMAND:
        return onAppCommand(window, wParam, lParam);
    case WM_ACTIVATE:
        return onActivate(window, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
        return onControlColour(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
