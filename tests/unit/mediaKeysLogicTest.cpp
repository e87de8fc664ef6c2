/*
 * Checks how media commands change the song state, and how key codes and app command numbers map
 * to those commands. The tests put values in shared atomics, wrap them in a SongPlayState and read
 * the atomics back after applyMediaCommand. The atomics outlive each test, so a test must set the
 * ones whose values it checks.
 */
#include <gtest/gtest.h>

#include "mediaKeysLogic.h"

namespace {

using Command = MediaCommand;

// Songs count from 1. As currentSong, 0 means nothing plays and -1 that nothing was picked yet;
// selectedEntry 0 is the heading, and songToResume 0 means no song was stopped.
struct Case {
    const char* situation;
    Command command;
    int currentSong, selectedEntry, songToResume;
    int songAfter, resumeAfter;
};

// The rows that go round, 5 to 1 and 1 to 5, hold only for this count.
constexpr int SONGS = 5;

// Stopping song 4 gives song 0 with 4 to resume; play/pause from there gives 4 again and keeps the
// 4. A stop with nothing playing leaves the remembered song, here 2, as it was.
const Case CASES[] = {
    {"next while the third song plays", Command::NextSong, 3, 3, 0, 4, 0},
    {"next on the last song goes round to the first", Command::NextSong, 5, 5, 0, 1, 0},
    {"previous while the third song plays", Command::PreviousSong, 3, 3, 0, 2, 0},
    {"previous on the first song goes round to the last", Command::PreviousSong, 1, 1, 0, 5, 0},
    {"next with nothing playing starts after the selected entry", Command::NextSong, 0, 2, 0, 3, 0},
    {"next with the heading selected starts the first song", Command::NextSong, 0, 0, 0, 1, 0},
    {"previous with the heading selected starts the last song", Command::PreviousSong, 0, 0, 0, 5, 0},
    {"next before anything was picked", Command::NextSong, -1, 0, 0, 1, 0},
    {"stop while the fourth song plays", Command::Stop, 4, 4, 0, 0, 4},
    {"stop with nothing playing", Command::Stop, 0, 0, 2, 0, 2},
    {"play/pause while the fourth song plays stops it", Command::PlayPause, 4, 4, 0, 0, 4},
    {"play/pause after a stop starts the stopped song again", Command::PlayPause, 0, 0, 4, 4, 4},
    {"play/pause with nothing ever stopped starts the first song", Command::PlayPause, 0, 0, 0, 1, 0},
    {"play/pause before anything was picked", Command::PlayPause, -1, 0, 0, 1, 0},
};

std::atomic<std::int32_t> currentSong, startedSong, songChanged, isPlaying, songEnded;

}  // namespace

TEST(MediaKeys, EachCommandChangesTheSongAsTheListOrTheEndOfASongWould) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        currentSong = c.currentSong;
        startedSong = c.currentSong;
        // Cleared for each row, or the 1 left by the row before would satisfy the check below.
        songChanged = 0;
        isPlaying = 1;
        SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
        // A copy, because the command writes its result here and the table is const.
        std::int32_t songToResume = c.songToResume;

        applyMediaCommand(c.command, state, c.selectedEntry, SONGS, songToResume);

        EXPECT_EQ(currentSong.load(), c.songAfter);
        EXPECT_EQ(songToResume, c.resumeAfter);
        EXPECT_EQ(songChanged.load(), 1) << "the loop is told to look";
        EXPECT_EQ(startedSong.load(), c.currentSong) << "only the loop starts and stops";
        EXPECT_EQ(isPlaying.load(), 1);
    }
}

// A count of 20 instead of SONGS shows that the wrap follows the argument. The second call starts
// from the first one's result: 20 to 1, then back to 20.
TEST(MediaKeys, OnALongAlbumNextAndPreviousGoRoundItsOwnLength) {
    currentSong = 20;
    SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
    std::int32_t songToResume = 0;
    applyMediaCommand(Command::NextSong, state, 20, 20, songToResume);
    EXPECT_EQ(currentSong.load(), 1);
    applyMediaCommand(Command::PreviousSong, state, 1, 20, songToResume);
    EXPECT_EQ(currentSong.load(), 20);
}

TEST(MediaKeys, OnlyTheFourMediaCommandsAreTheAlbums) {
    EXPECT_EQ(mediaCommandOf(APP_COMMAND_NEXT_TRACK), Command::NextSong);
    EXPECT_EQ(mediaCommandOf(APP_COMMAND_PREVIOUS_TRACK), Command::PreviousSong);
    EXPECT_EQ(mediaCommandOf(APP_COMMAND_STOP), Command::Stop);
    EXPECT_EQ(mediaCommandOf(APP_COMMAND_PLAY_PAUSE), Command::PlayPause);
    for (int other : {0, 1, 8, 10, 15, 46, 47})  // back, volume up, mute, play, pause, ...
        EXPECT_EQ(mediaCommandOf(other), Command::None) << other;

    currentSong = 2;
    songChanged = 0;
    SongPlayState state{currentSong, startedSong, songChanged, isPlaying, songEnded};
    std::int32_t songToResume = 0;
    applyMediaCommand(Command::None, state, 2, SONGS, songToResume);
    EXPECT_EQ(currentSong.load(), 2);
    EXPECT_EQ(songChanged.load(), 0);
}

TEST(MediaKeys, EachMediaKeyStandsForItsCommandAndNoOtherKeyForAny) {
    EXPECT_EQ(appCommandOfKey(KEY_MEDIA_NEXT_TRACK), APP_COMMAND_NEXT_TRACK);
    EXPECT_EQ(appCommandOfKey(KEY_MEDIA_PREV_TRACK), APP_COMMAND_PREVIOUS_TRACK);
    EXPECT_EQ(appCommandOfKey(KEY_MEDIA_STOP), APP_COMMAND_STOP);
    EXPECT_EQ(appCommandOfKey(KEY_MEDIA_PLAY_PAUSE), APP_COMMAND_PLAY_PAUSE);
    // 0 means no command. On Windows, 0xAF and 0xB4 are the codes just below and just above the
    // four media keys.
    for (unsigned other : {KEY_TAB, KEY_RETURN, 0xAFu, 0xB4u}) EXPECT_EQ(appCommandOfKey(other), 0) << other;
}
