// What a media key (an application command) does to the play state. Next and previous go round
// the album as the end of a song does (the last song to the first, the first to the last), from
// the song that plays or, with none, from the list's selection. Stop stops as the heading does.
// Play/pause stops a song that plays, and with none playing starts again the song a media key
// stopped, or else the first song.
#pragma once

#include <cstdint>

#include "keyboardLogic.h"
#include "songSwitchLogic.h"

// Application command numbers (restated from winuser.h, which mediaKeys.cpp holds them to).
constexpr int APP_COMMAND_NEXT_TRACK = 11;
constexpr int APP_COMMAND_PREVIOUS_TRACK = 12;
constexpr int APP_COMMAND_STOP = 13;
constexpr int APP_COMMAND_PLAY_PAUSE = 14;

enum class MediaCommand { None, NextSong, PreviousSong, Stop, PlayPause };

MediaCommand mediaCommandOf(int appCommand);

// Changes currentSong and raises songChanged, as a pick from the list would; songToResume is the
// song the last stop by a media key stopped (0: none), kept between calls.
void applyMediaCommand(MediaCommand command, SongPlayState& state, std::int32_t selectedEntry, std::int32_t songs,
                       std::int32_t& songToResume);

// The application command a media key stands for, as the system's default window procedure
// makes it; 0 for any other key.
int appCommandOfKey(unsigned key);
