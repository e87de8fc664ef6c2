#include "keyboardLogic.h"

#include <algorithm>
#include <iterator>

#include "resource.h"

namespace {

// As they stand on the skin, from the top down; the order the controls were made in is another.
constexpr int TAB_ORDER[] = {IDC_SONG_LIST, IDC_BAND_BUTTON, IDC_LYRICS_BUTTON, IDC_SOCIAL_BUTTON};
constexpr int TAB_STOPS = static_cast<int>(std::size(TAB_ORDER));

bool isMediaKey(unsigned key) { return key >= KEY_MEDIA_NEXT_TRACK && key <= KEY_MEDIA_PLAY_PAUSE; }

bool isMainWindowOrControl(KeyTarget target) {
    return target == KeyTarget::SongList || target == KeyTarget::Button || target == KeyTarget::MainWindow;
}

KeyAction keyDownAction(unsigned key, KeyTarget target) {
    if (target == KeyTarget::Elsewhere) return KeyAction::Dispatch;
    if (isMediaKey(key)) return KeyAction::MediaKey;
    if (key == KEY_TAB && isMainWindowOrControl(target)) return KeyAction::MoveFocus;
    if (key == KEY_RETURN && target == KeyTarget::Button) return KeyAction::PressButton;
    if (key == KEY_ESCAPE && target == KeyTarget::SecondaryWindow) return KeyAction::CloseWindow;
    // Enter and Escape close the opened list with or without a choice: they move nothing.
    if (target == KeyTarget::SongList && key != KEY_RETURN && key != KEY_ESCAPE) return KeyAction::MoveList;
    return KeyAction::Dispatch;
}

}  // namespace

KeyAction keyAction(KeyMessage message, unsigned key, KeyTarget target) {
    switch (message) {
    case KeyMessage::KeyDown:
        return keyDownAction(key, target);
    case KeyMessage::SystemKeyDown:  // Alt+Down opens the list, Alt+Up closes it
        return target == KeyTarget::SongList ? KeyAction::MoveList : KeyAction::Dispatch;
    case KeyMessage::Character:  // a letter moves the list to the next title it begins
        return target == KeyTarget::SongList && key != KEY_RETURN && key != KEY_ESCAPE ? KeyAction::MoveList
                                                                                         : KeyAction::Dispatch;
    case KeyMessage::KeyUp:
    case KeyMessage::SystemKeyUp:
        return target == KeyTarget::SongList ? KeyAction::ListKeyUp : KeyAction::Dispatch;
    }
    return KeyAction::Dispatch;
}

int nextInTabOrder(int focusedId, bool backwards) {
    const int* found = std::find(std::begin(TAB_ORDER), std::end(TAB_ORDER), focusedId);
    if (found == std::end(TAB_ORDER)) return backwards ? TAB_ORDER[TAB_STOPS - 1] : TAB_ORDER[0];
    const int at = static_cast<int>(found - std::begin(TAB_ORDER));
    return TAB_ORDER[(at + (backwards ? TAB_STOPS - 1 : 1)) % TAB_STOPS];
}
