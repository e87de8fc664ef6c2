// What a notification of the song list does to the play state. Only a choice starts a song:
// the list closing on an entry (Enter, a click), or its selection moved with the list closed,
// by a key once that key has come up. Moving through the opened list starts nothing.
#pragma once

#include <cstdint>

#include "songSwitchLogic.h"

// Makes the list's selection the current song and tells the loop to look again.
void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state);

// The notifications that matter to the choice, whatever the system calls them.
enum class SongListNotice {
    SelectionChanged,    // the selection moved, in the opened list or the closed one
    SelectionEnded,      // the user took the selection (Enter, a click); some systems say so for a key too
    SelectionCancelled,  // the opened list closed without a choice (Escape, a click elsewhere)
    FocusLost,
    Other,               // focus gained, the list opening or closing, ...
};

enum class SongListAction {
    Choose,              // the list's selection becomes the current song
    Hold,                // nothing changes
    ChooseWhenKeyRests,  // chosen once the key that moved the closed list has come up
    ShowAgain,           // the list shows again what it showed before it opened
};

struct SongListMoment {
    bool dropped;        // the list is open
    bool keyMoving;      // a key given to the list is being handled
    bool movePending;    // a key moved the closed list and has not come up yet
    bool firstReport;    // the list has not reported its selection since start-up
};

SongListAction songListAction(SongListNotice notice, SongListMoment moment);

// What the list shows when it closes without a choice: the song that plays (or is due), else,
// with nothing playing, the entry it opened on.
std::int32_t entryToShowAgain(std::int32_t currentSong, std::int32_t openedOn);

// How many entries the dropped list shows so that it ends within room pixels below the list's
// field, each entry itemHeight high, with border pixels of frame: all of them where they fit,
// else as many as fit (at least one), and the list scrolls to the others.
int droppedListEntries(int entries, int room, int itemHeight, int border);
