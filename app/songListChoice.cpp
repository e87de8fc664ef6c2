#include "songListChoice.h"

#include <cstdint>

#include "mainWindow.h"
#include "playState.h"
#include "songListLogic.h"

namespace {

bool keyMoving = false;    // a key message for the list is being dispatched
bool movePending = false;  // a key moved the closed list; its song is not chosen yet
std::int32_t openedOn = 0;  // the entry the list showed when it last opened

SongListNotice noticeOf(WORD code) {
    switch (code) {
    case CBN_SELCHANGE:
        return SongListNotice::SelectionChanged;
    case CBN_SELENDOK:
        return SongListNotice::SelectionEnded;
    case CBN_SELENDCANCEL:
        return SongListNotice::SelectionCancelled;
    case CBN_KILLFOCUS:
        return SongListNotice::FocusLost;
    default:
        return SongListNotice::Other;
    }
}

bool listDropped() { return SendMessageW(songList, CB_GETDROPPEDSTATE, 0, 0) != 0; }
std::int32_t listSelection() { return static_cast<std::int32_t>(SendMessageW(songList, CB_GETCURSEL, 0, 0)); }

void chooseSelection() {
    movePending = false;
    SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
    noteSongListNotification(listSelection(), state);
}

// No notification follows CB_SETCURSEL, so the song that plays is left alone.
void showAgain() {
    movePending = false;
    SendMessageW(songList, CB_SETCURSEL, entryToShowAgain(currentSong, openedOn), 0);
}

bool keyMessageWaiting() {
    MSG next;
    return PeekMessageW(&next, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) != 0;
}

void dispatch(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void onSongListNotification(WORD code) {
    if (code == CBN_DROPDOWN) openedOn = listSelection();
    switch (songListAction(noticeOf(code), {listDropped(), keyMoving, movePending, currentSong.load() < 0})) {
    case SongListAction::Choose:
        chooseSelection();
        break;
    case SongListAction::ChooseWhenKeyRests:
        movePending = true;
        break;
    case SongListAction::ShowAgain:
        showAgain();
        break;
    case SongListAction::Hold:
        break;
    }
}

void dispatchSongListMove(const MSG& message) {
    keyMoving = true;
    dispatch(message);
    keyMoving = false;
}

void dispatchSongListKeyUp(const MSG& message) {
    dispatch(message);
    // A key held down repeats its press and rises once; a key pressed again and again has its
    // next press waiting by the time the last one is dealt with.
    if (!movePending || listDropped() || keyMessageWaiting()) return;
    // Posted first, as every command of the list does.
    postWakeUpClick();
    chooseSelection();
}
