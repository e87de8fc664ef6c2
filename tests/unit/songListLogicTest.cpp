#include <gtest/gtest.h>

#include "songListLogic.h"

namespace {

using Notice = SongListNotice;
using Action = SongListAction;

struct Case {
    const char* situation;
    Notice notice;
    SongListMoment moment;  // dropped, keyMoving, movePending
    Action action;
};

const Case CASES[] = {
    {"a click on an entry of the opened list", Notice::SelectionEnded, {true, false, false}, Action::Choose},
    {"Enter on the opened list", Notice::SelectionEnded, {true, false, false}, Action::Choose},
    {"F4 or Alt+Up closes the list on its entry, where the system takes that as a choice", Notice::SelectionEnded,
     {true, true, false}, Action::Choose},
    {"a pick of the closed list, not by a key (the wheel, another program)", Notice::SelectionChanged,
     {false, false, false}, Action::Choose},
    {"an arrow key moves through the opened list", Notice::SelectionChanged, {true, true, false}, Action::Hold},
    {"the mouse moves through the opened list", Notice::SelectionChanged, {true, false, false}, Action::Hold},
    {"an arrow key moves the closed list", Notice::SelectionChanged, {false, true, false}, Action::ChooseWhenKeyRests},
    {"an arrow key held down moves the closed list again", Notice::SelectionChanged, {false, true, true},
     Action::ChooseWhenKeyRests},
    {"Wine calls an arrow key's move of the closed list a selection taken", Notice::SelectionEnded,
     {false, true, false}, Action::ChooseWhenKeyRests},
    {"Escape closes the opened list", Notice::SelectionCancelled, {true, false, false}, Action::ShowAgain},
    {"a click elsewhere closes the opened list", Notice::SelectionCancelled, {true, false, true}, Action::ShowAgain},
    {"Wine cancels as the closed list loses the focus", Notice::SelectionCancelled, {false, false, false},
     Action::Hold},
    {"the focus leaves the list before a key's move has risen", Notice::SelectionCancelled, {false, false, true},
     Action::Choose},
    {"the focus leaves the list", Notice::FocusLost, {false, false, false}, Action::Hold},
    {"the focus leaves the list in the middle of a key's move", Notice::FocusLost, {false, false, true},
     Action::Choose},
    {"the list gets the focus, opens or closes", Notice::Other, {false, false, false}, Action::Hold},
    {"the list closes after a move by a key", Notice::Other, {false, false, true}, Action::Hold},
    {"the list opens under a key", Notice::Other, {true, true, false}, Action::Hold},
};

}  // namespace

TEST(SongListChoice, OnlyTheEntryTheListClosesOnOrAKeyStopsOnIsChosen) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(songListAction(c.notice, c.moment), c.action);
    }
}

TEST(SongListChoice, ClosedWithoutAChoiceTheListShowsTheSongThatPlaysOrElseWhatItOpenedOn) {
    EXPECT_EQ(entryToShowAgain(3, 3), 3) << "the song that played when it opened";
    EXPECT_EQ(entryToShowAgain(4, 3), 4) << "the song that followed while it was open";
    EXPECT_EQ(entryToShowAgain(0, 0), 0) << "stopped by the heading";
    EXPECT_EQ(entryToShowAgain(-1, 0), 0) << "nothing chosen since start-up";
    EXPECT_EQ(entryToShowAgain(0, 2), 2) << "nothing plays, opened on a song";
}
