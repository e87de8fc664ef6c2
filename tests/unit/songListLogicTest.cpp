/*
 * Puts list notices, each with the state of the list at that moment, through songListAction and
 * compares the action that comes back. The same notice can ask for different actions: what decides
 * is whether the list is open, a key is moving it, a move is still pending, or it has reported
 * nothing yet. A second test covers which entry the list goes back to when it closes without a
 * choice.
 */
#include <gtest/gtest.h>

#include "songListLogic.h"

namespace {

using Notice = SongListNotice;
using Action = SongListAction;

struct Case {
    const char* situation;
    Notice notice;
    // The four flags are given by position in the table, so their order there has to stay that of
    // SongListMoment's members.
    SongListMoment moment;  // dropped, keyMoving, movePending, firstReport
    Action action;
};

// A changed selection is held while the list is open, waits for the key to rest when a key moves
// the closed list, and is chosen at once otherwise. A cancel shows the old entry again if the list
// was open, even with a move pending; on a closed list it chooses a pending move and otherwise
// holds. The first report of a closed list is chosen even if a key caused it, while an opened list
// still holds.
const Case CASES[] = {
    {"a click on an entry of the opened list", Notice::SelectionEnded, {true, false, false, false}, Action::Choose},
    {"Enter on the opened list", Notice::SelectionEnded, {true, false, false, false}, Action::Choose},
    {"F4 or Alt+Up closes the list on its entry, where the system takes that as a choice", Notice::SelectionEnded,
     {true, true, false, false}, Action::Choose},
    {"a pick of the closed list, not by a key (the wheel, another program)", Notice::SelectionChanged,
     {false, false, false, false}, Action::Choose},
    {"an arrow key moves through the opened list", Notice::SelectionChanged, {true, true, false, false}, Action::Hold},
    {"the mouse moves through the opened list", Notice::SelectionChanged, {true, false, false, false}, Action::Hold},
    {"an arrow key moves the closed list", Notice::SelectionChanged, {false, true, false, false}, Action::ChooseWhenKeyRests},
    {"an arrow key held down moves the closed list again", Notice::SelectionChanged, {false, true, true, false},
     Action::ChooseWhenKeyRests},
    {"Wine calls an arrow key's move of the closed list a selection taken", Notice::SelectionEnded,
     {false, true, false, false}, Action::ChooseWhenKeyRests},
    {"Escape closes the opened list", Notice::SelectionCancelled, {true, false, false, false}, Action::ShowAgain},
    {"a click elsewhere closes the opened list", Notice::SelectionCancelled, {true, false, true, false}, Action::ShowAgain},
    {"Wine cancels as the closed list loses the focus", Notice::SelectionCancelled, {false, false, false, false},
     Action::Hold},
    {"the focus leaves the list before a key's move has risen", Notice::SelectionCancelled, {false, false, true, false},
     Action::Choose},
    {"the focus leaves the list", Notice::FocusLost, {false, false, false, false}, Action::Hold},
    {"the focus leaves the list in the middle of a key's move", Notice::FocusLost, {false, false, true, false},
     Action::Choose},
    {"the list gets the focus, opens or closes", Notice::Other, {false, false, false, false}, Action::Hold},
    {"the list closes after a move by a key", Notice::Other, {false, false, true, false}, Action::Hold},
    {"the list opens under a key", Notice::Other, {true, true, false, false}, Action::Hold},
    {"the list's first notification, as it takes the focus at start-up", Notice::Other, {false, false, false, true},
     Action::Choose},
    {"a key moves the list before it reported anything", Notice::SelectionChanged, {false, true, false, true},
     Action::Choose},
    {"the list opened before it reported anything", Notice::SelectionChanged, {true, false, false, true},
     Action::Hold},
};

}  // namespace

TEST(SongListChoice, OnlyTheEntryTheListClosesOnOrAKeyStopsOnIsChosen) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(songListAction(c.notice, c.moment), c.action);
    }
}

// The first argument wins when it names a song, 1 or higher. With 0 or -1 the second is shown, so
// (0, 2) gives 2 and (-1, 0) gives 0.
TEST(SongListChoice, ClosedWithoutAChoiceTheListShowsTheSongThatPlaysOrElseWhatItOpenedOn) {
    EXPECT_EQ(entryToShowAgain(3, 3), 3) << "the song that played when it opened";
    EXPECT_EQ(entryToShowAgain(4, 3), 4) << "the song that followed while it was open";
    EXPECT_EQ(entryToShowAgain(0, 0), 0) << "stopped by the heading";
    EXPECT_EQ(entryToShowAgain(-1, 0), 0) << "nothing chosen since start-up";
    EXPECT_EQ(entryToShowAgain(0, 2), 2) << "nothing plays, opened on a song";
}
