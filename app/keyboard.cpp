/*
 * Sits between the message loop and the controls: each fetched message is sorted by kind and by
 * the window it is for, keyAction picks what to do, and the matching helper here or in another
 * module does it. A true result makes the loop skip its own translate and dispatch, so a key is
 * not handled twice. Apart from that path, one remembered handle carries the focus across the main
 * window's deactivation and next activation.
 */
#include "keyboard.h"

#include "keyboardLogic.h"
#include "mainWindow.h"
#include "mediaKeys.h"
#include "secondaryWindows.h"
#include "songListChoice.h"

static_assert(KEY_TAB == VK_TAB && KEY_RETURN == VK_RETURN && KEY_ESCAPE == VK_ESCAPE);
static_assert(KEY_PAGE_UP == VK_PRIOR && KEY_PAGE_DOWN == VK_NEXT && KEY_END == VK_END && KEY_HOME == VK_HOME &&
              KEY_UP == VK_UP && KEY_DOWN == VK_DOWN);
static_assert(KEY_MEDIA_NEXT_TRACK == VK_MEDIA_NEXT_TRACK && KEY_MEDIA_PREV_TRACK == VK_MEDIA_PREV_TRACK &&
              KEY_MEDIA_STOP == VK_MEDIA_STOP && KEY_MEDIA_PLAY_PAUSE == VK_MEDIA_PLAY_PAUSE);

namespace {

HWND focusToRestore = nullptr;

// Leaves kind unset when it returns false, so callers must test the result first.
bool keyMessageOf(UINT message, KeyMessage& kind) {
    switch (message) {
    case WM_KEYDOWN:
        kind = KeyMessage::KeyDown;
        return true;
    case WM_SYSKEYDOWN:
        kind = KeyMessage::SystemKeyDown;
        return true;
    case WM_CHAR:
        kind = KeyMessage::Character;
        return true;
    case WM_KEYUP:
        kind = KeyMessage::KeyUp;
        return true;
    case WM_SYSKEYUP:
        kind = KeyMessage::SystemKeyUp;
        return true;
    default:
        return false;
    }
}

KeyTarget targetOf(HWND window) {
    // Must come first: the control handles are null until created, and a null window would match
    // them.
    if (!window) return KeyTarget::Elsewhere;
    if (window == songList) return KeyTarget::SongList;
    if (window == bandButton || window == socialButton || window == lyricsButton) return KeyTarget::Button;
    if (window == mainWindow) return KeyTarget::MainWindow;
    if (window == secondaryWindow) return KeyTarget::SecondaryWindow;
    return KeyTarget::Elsewhere;
}

void moveFocus(HWND from) {
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    // The main window is no control, so it passes 0, which is outside the tab order: Tab then goes
    // to the song list, Shift+Tab to the social button.
    const int fromId = from == mainWindow ? 0 : GetDlgCtrlID(from);
    // The focus is drawn once a key has moved it, whatever the system hid until then.
    SendMessageW(mainWindow, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(GetDlgItem(mainWindow, nextInTabOrder(fromId, backwards)));
}

// The command a click on the button sends.
void pressButton(HWND button) {
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

bool takeKeyboardMessage(const MSG& message) {
    KeyMessage kind;
    if (!keyMessageOf(message.message, kind)) return false;
    switch (keyAction(kind, static_cast<unsigned>(message.wParam), targetOf(message.hwnd))) {
    case KeyAction::Dispatch:
        // The loop then translates and dispatches it as usual, which is how Space reaches a
        // focused button.
        return false;
    case KeyAction::MoveFocus:
        moveFocus(message.hwnd);
        return true;
    case KeyAction::PressButton:
        pressButton(message.hwnd);
        return true;
    case KeyAction::CloseWindow:
        SendMessageW(message.hwnd, WM_CLOSE, 0, 0);
        return true;
    case KeyAction::MediaKey:
        dispatchMediaKey(message);
        return true;
    case KeyAction::MoveList:
        dispatchSongListMove(message);
        return true;
    case KeyAction::ListKeyUp:
        dispatchSongListKeyUp(message);
        return true;
    }
    return false;
}

void rememberControlFocus() {
    const HWND focus = GetFocus();
    // With the focus elsewhere or nowhere, the control remembered earlier is kept.
    if (focus && IsChild(mainWindow, focus)) focusToRestore = focus;
}

bool restoreControlFocus() {
    if (!focusToRestore) return false;
    SetFocus(focusToRestore);
    return true;
}
