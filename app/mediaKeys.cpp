#include "mediaKeys.h"

#include <cstdint>

#include "mainWindow.h"
#include "mediaKeysLogic.h"
#include "playState.h"

static_assert(APP_COMMAND_NEXT_TRACK == APPCOMMAND_MEDIA_NEXTTRACK &&
              APP_COMMAND_PREVIOUS_TRACK == APPCOMMAND_MEDIA_PREVIOUSTRACK && APP_COMMAND_STOP == APPCOMMAND_MEDIA_STOP &&
              APP_COMMAND_PLAY_PAUSE == APPCOMMAND_MEDIA_PLAY_PAUSE);

namespace {

bool keyCommandTaken = false;      // since the last media key was dispatched
std::int32_t songToResume = 0;     // the song a media key last stopped

}  // namespace

bool takeMediaCommand(int appCommand, bool fromKey) {
    const MediaCommand command = mediaCommandOf(appCommand);
    if (command == MediaCommand::None) return false;
    if (fromKey) keyCommandTaken = true;
    // Posted first: the loop cannot fetch it before the play state has changed.
    postWakeUpClick();
    SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
    applyMediaCommand(command, state, static_cast<std::int32_t>(SendMessageW(songList, CB_GETCURSEL, 0, 0)), songCount,
                      songToResume);
    // Stopped as by the heading, the list shows the heading; a song shows as the loop starts it.
    if (currentSong == 0) SendMessageW(songList, CB_SETCURSEL, 0, 0);
    return true;
}

void dispatchMediaKey(const MSG& message) {
    if (!keyCommandTaken) DispatchMessageW(&message);
    if (!keyCommandTaken) takeMediaCommand(appCommandOfKey(static_cast<unsigned>(message.wParam)), true);
    keyCommandTaken = false;
}
