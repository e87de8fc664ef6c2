/*
 * Checks which action a key message leads to and where Tab moves the focus, without opening a
 * window. A table pairs message, key code and focused target with the expected action, and one
 * test runs keyAction over its rows. Two more tests walk nextInTabOrder round the ring of controls
 * both ways and enter it from outside. They share only constant data.
 */
#include <gtest/gtest.h>

#include "keyboardLogic.h"
#include "resource.h"

namespace {

// The down arrow, not to be confused with Message::KeyDown, which is the press of any key.
constexpr unsigned KEY_DOWN = 0x28;
constexpr unsigned KEY_END = 0x23;
constexpr unsigned KEY_SPACE = 0x20;
constexpr unsigned KEY_F4 = 0x73;

using Message = KeyMessage;
using Target = KeyTarget;
using Action = KeyAction;

// The situation only labels a failure; the next three members are keyAction's arguments in order,
// and the last is its expected result.
struct Case {
    const char* situation;
    Message message;
    unsigned key;
    Target target;
    Action action;
};

// One key can need several rows, as message and target both count: KEY_DOWN pressed is MoveList on
// the list but Dispatch on a button, and ListKeyUp when it rises at the list.
const Case CASES[] = {
    {"Tab on the list", Message::KeyDown, KEY_TAB, Target::SongList, Action::MoveFocus},
    {"Tab on a button", Message::KeyDown, KEY_TAB, Target::Button, Action::MoveFocus},
    {"Tab on the main window itself", Message::KeyDown, KEY_TAB, Target::MainWindow, Action::MoveFocus},
    {"Tab on the band or lyrics window, which has no controls", Message::KeyDown, KEY_TAB, Target::SecondaryWindow,
     Action::Dispatch},
    {"Enter on a button", Message::KeyDown, KEY_RETURN, Target::Button, Action::PressButton},
    {"Space on a button, which presses itself", Message::KeyDown, KEY_SPACE, Target::Button, Action::Dispatch},
    {"Enter on the list closes it on its entry", Message::KeyDown, KEY_RETURN, Target::SongList, Action::Dispatch},
    {"Escape on the list closes it without a choice", Message::KeyDown, KEY_ESCAPE, Target::SongList,
     Action::Dispatch},
    {"Escape on the band or lyrics window", Message::KeyDown, KEY_ESCAPE, Target::SecondaryWindow,
     Action::CloseWindow},
    {"Escape on a button", Message::KeyDown, KEY_ESCAPE, Target::Button, Action::Dispatch},
    {"an arrow on the list", Message::KeyDown, KEY_DOWN, Target::SongList, Action::MoveList},
    {"End on the list", Message::KeyDown, KEY_END, Target::SongList, Action::MoveList},
    {"F4 on the list, which opens or closes it", Message::KeyDown, KEY_F4, Target::SongList, Action::MoveList},
    {"Alt+Down on the list", Message::SystemKeyDown, KEY_DOWN, Target::SongList, Action::MoveList},
    {"a letter on the list", Message::Character, 'r', Target::SongList, Action::MoveList},
    {"Enter's character on the list", Message::Character, KEY_RETURN, Target::SongList, Action::Dispatch},
    {"a key rises at the list", Message::KeyUp, KEY_DOWN, Target::SongList, Action::ListKeyUp},
    {"Alt rises at the list", Message::SystemKeyUp, 0x12, Target::SongList, Action::ListKeyUp},
    {"a key rises at a button", Message::KeyUp, KEY_SPACE, Target::Button, Action::Dispatch},
    {"an arrow on a button", Message::KeyDown, KEY_DOWN, Target::Button, Action::Dispatch},
    {"next track on the list", Message::KeyDown, KEY_MEDIA_NEXT_TRACK, Target::SongList, Action::MediaKey},
    {"previous track on a button", Message::KeyDown, KEY_MEDIA_PREV_TRACK, Target::Button, Action::MediaKey},
    {"stop on the lyrics window", Message::KeyDown, KEY_MEDIA_STOP, Target::SecondaryWindow, Action::MediaKey},
    {"play/pause on the main window", Message::KeyDown, KEY_MEDIA_PLAY_PAUSE, Target::MainWindow, Action::MediaKey},
    {"a media key rising", Message::KeyUp, KEY_MEDIA_PLAY_PAUSE, Target::Button, Action::Dispatch},
    {"any key in a message box", Message::KeyDown, KEY_ESCAPE, Target::Elsewhere, Action::Dispatch},
    {"a media key in a message box", Message::KeyDown, KEY_MEDIA_NEXT_TRACK, Target::Elsewhere, Action::Dispatch},
};

}  // namespace

TEST(Keyboard, EachKeyDoesWhatADesktopProgramsWould) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(keyAction(c.message, c.key, c.target), c.action);
    }
}

TEST(Keyboard, TabGoesFromTheListDownTheButtonsAndRoundShiftTabBack) {
    // The list stands at both ends so that the last step closes the ring: five entries, four
    // steps. If a control joins the ring, the 5 in the loop must grow too, or the last steps go
    // unchecked.
    const int forwards[] = {IDC_SONG_LIST, IDC_BAND_BUTTON, IDC_LYRICS_BUTTON, IDC_SOCIAL_BUTTON, IDC_SONG_LIST};
    for (int i = 0; i + 1 < 5; ++i) {
        SCOPED_TRACE(forwards[i]);
        EXPECT_EQ(nextInTabOrder(forwards[i], false), forwards[i + 1]);
        EXPECT_EQ(nextInTabOrder(forwards[i + 1], true), forwards[i]);
    }
}

TEST(Keyboard, FromOutsideTheTabOrderTabStartsAtTheListShiftTabAtTheLastButton) {
    // 0 must not be the id of a control in the ring; then the direction alone picks the end to
    // enter by.
    EXPECT_EQ(nextInTabOrder(0, false), IDC_SONG_LIST);
    EXPECT_EQ(nextInTabOrder(0, true), IDC_SOCIAL_BUTTON);
}
