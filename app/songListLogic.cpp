#include "songListLogic.h"

void noteSongListNotification(std::int32_t selectedEntry, SongPlayState& state) {
    // The song first: once songChanged is seen, the song it announces must already be there.
    state.currentSong.store(selectedEntry);
    state.songChanged.store(1);
}

SongListAction songListAction(SongListNotice notice, SongListMoment moment) {
    // Its first notification, as it takes the focus at start-up, reports the heading, so the
    // loop's first message already runs the stop step.
    if (moment.firstReport && !moment.dropped) return SongListAction::Choose;
    switch (notice) {
    case SongListNotice::SelectionEnded:
        // Wine tells a key's move in the closed list as a selection taken; it is still a move.
        return moment.keyMoving && !moment.dropped ? SongListAction::ChooseWhenKeyRests : SongListAction::Choose;
    case SongListNotice::SelectionChanged:
        if (moment.dropped) return SongListAction::Hold;
        // A key held down moves the list many times over: only where it stops is chosen.
        return moment.keyMoving ? SongListAction::ChooseWhenKeyRests : SongListAction::Choose;
    case SongListNotice::SelectionCancelled:
        if (moment.dropped) return SongListAction::ShowAgain;
        // Wine cancels whenever the list loses the focus, open or not.
        return moment.movePending ? SongListAction::Choose : SongListAction::Hold;
    case SongListNotice::FocusLost:
        // Leaving the list ends the move; its key's rising goes to another control.
        return moment.movePending ? SongListAction::Choose : SongListAction::Hold;
    case SongListNotice::Other:
        break;
    }
    return SongListAction::Hold;
}

std::int32_t entryToShowAgain(std::int32_t currentSong, std::int32_t openedOn) {
    return currentSong > 0 ? currentSong : openedOn;
}

int droppedListEntries(int entries, int room, int itemHeight, int border) {
    if (itemHeight <= 0) return entries;
    const int fit = (room - border) / itemHeight;
    if (fit >= entries) return entries;
    return fit > 1 ? fit : 1;
}
