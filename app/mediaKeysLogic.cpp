/*
 * Turns a media key into an application command, that into a MediaCommand, and that into a change
 * of the play state. Nothing is started or stopped here: applyMediaCommand stores a song number, 0
 * for a stop, and raises songChanged for the song-switch check to act on. An unknown key gives 0,
 * which maps to None and leaves the state untouched.
 */
#include "mediaKeysLogic.h"

MediaCommand mediaCommandOf(int appCommand) {
    switch (appCommand) {
    case APP_COMMAND_NEXT_TRACK:
        return MediaCommand::NextSong;
    case APP_COMMAND_PREVIOUS_TRACK:
        return MediaCommand::PreviousSong;
    case APP_COMMAND_STOP:
        return MediaCommand::Stop;
    case APP_COMMAND_PLAY_PAUSE:
        return MediaCommand::PlayPause;
    default:
        return MediaCommand::None;
    }
}

namespace {

// From the last song, or from a number out of range such as the heading's 0, the next is song 1.
std::int32_t songAfter(std::int32_t song, std::int32_t songs) { return song >= 1 && song < songs ? song + 1 : 1; }
// Song 1 and anything out of range lead to the last song: of 5, both 1 and 0 give 5.
std::int32_t songBefore(std::int32_t song, std::int32_t songs) { return song > 1 && song <= songs ? song - 1 : songs; }

}  // namespace

void applyMediaCommand(MediaCommand command, SongPlayState& state, std::int32_t selectedEntry, std::int32_t songs,
                       std::int32_t& songToResume) {
    const std::int32_t current = state.currentSong.load();
    const bool playing = current > 0;
    const std::int32_t from = playing ? current : selectedEntry;
    std::int32_t song = current;
    switch (command) {
    case MediaCommand::NextSong:
        song = songAfter(from, songs);
        break;
    case MediaCommand::PreviousSong:
        song = songBefore(from, songs);
        break;
    case MediaCommand::PlayPause:
        if (!playing) {
            song = songToResume >= 1 && songToResume <= songs ? songToResume : 1;
            break;
        }
        [[fallthrough]];
    case MediaCommand::Stop:
        // A stop with nothing playing keeps the song remembered before.
        if (playing) songToResume = current;
        song = 0;
        break;
    case MediaCommand::None:
        return;
    }
    // The song first, as the list's notification stores it.
    state.currentSong.store(song);
    state.songChanged.store(1);
}

int appCommandOfKey(unsigned key) {
    switch (key) {
    case KEY_MEDIA_NEXT_TRACK:
        return APP_COMMAND_NEXT_TRACK;
    case KEY_MEDIA_PREV_TRACK:
        return APP_COMMAND_PREVIOUS_TRACK;
    case KEY_MEDIA_STOP:
        return APP_COMMAND_STOP;
    case KEY_MEDIA_PLAY_PAUSE:
        return APP_COMMAND_PLAY_PAUSE;
    default:
        return 0;
    }
}
