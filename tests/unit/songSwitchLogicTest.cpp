/*
 * Runs the song switch check against recorded operations and compares both the calls it made and
 * the play state it left. The state lives in five atomics shared by all the tests here, which
 * stateWith sets before each case. List notices, media commands and device messages change that
 * state, and the next runSongSwitchCheck turns the change into a select, load and start, or into a
 * stop. Several tests run the check more than once on the same state, because what one run leaves
 * behind decides what the next one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediaKeysLogic.h"
#include "songListLogic.h"
#include "songSwitchLogic.h"
#include "waveOutputLogic.h"

namespace {

// Whether the song playing before the check ends while the check decodes the next one.
constexpr bool NONE = false;
constexpr bool OLD_SONG_ENDS = true;
// The number of songs given to the end handler and to the media commands. The songs they step
// through here stay far below it, so none of these steps wraps.
constexpr std::int32_t SONGS = 20;

// Records, in order, what the check asked of the list and the audio engine.
class RecordingOperations : public SongSwitchOperations {
public:
    // The state is held by reference, so the recorder sees and changes the same atomics as the
    // check under test.
    RecordingOperations(SongPlayState& state, int loadResult, bool oldSongEnds)
        : state(state), loadResult(loadResult), oldSongEnds(oldSongEnds) {}

    void selectListEntry(std::int32_t entry) override { calls.push_back("select " + std::to_string(entry)); }
    int loadSongResource(std::uint32_t resourceId) override {
        // The id is 1000 plus the list entry: song 3 is recorded as "load 1003".
        calls.push_back("load " + std::to_string(resourceId));
        // Its end is noticed on the callback thread, as the device reports it.
        if (oldSongEnds)
            handleWaveOutMessage(WAVE_OUT_DONE, state.currentSong, state.startedSong, state.isPlaying, state.songEnded,
                                 SONGS);
        // 1 lets the check go on to the start; 0 makes it leave the device alone.
        return loadResult;
    }
    int startPlayback() override {
        // The value is noted before the store below. The cases expect 0 here even when a song was
        // playing, so the check has to clear isPlaying between load and start; a done message from
        // the old buffer is then not taken for the end of a song.
        calls.push_back("start, isPlaying " + std::to_string(state.isPlaying.load()));
        state.isPlaying.store(1);  // the device took the buffer
        return 1;
    }
    // Leaves isPlaying as it was, which is why the case that picks the heading during a song still
    // ends with isPlaying 1.
    void pauseAndCloseDevice() override { calls.push_back("stop"); }
    void wakeUpLoop() override { calls.push_back("wake the loop"); }

    std::vector<std::string> calls;

private:
    SongPlayState& state;
    int loadResult;
    bool oldSongEnds;
};

struct Values {
    // songEnded comes last so that cases without an ended song can leave it out; it is then 0.
    int isPlaying, songChanged, currentSong, startedSong, songEnded;
};

struct Case {
    const char* situation;
    Values before;
    int loadResult;
    bool oldSongEnds;
    std::vector<std::string> calls;
    Values after;
};

// A song is started when currentSong is above 0 and either differs from startedSong or has
// songEnded set, as for a single that repeats. songChanged alone starts nothing and is 0 after
// each case. Heading 0 stops the device even when idle, and -1 does nothing. startedSong takes the
// chosen number even if the load fails, so {0, 0, 4, 4} makes no further attempt. If the old song
// ends during a good load, song 3 stays current; during a failed one, song 1 gives way to song 2
// with songEnded still 1.
const Case CASES[] = {
    {"a song plays and nothing was picked", {1, 0, 2, 2}, 1, NONE, {}, {1, 0, 2, 2}},
    {"the drop-down opened and closed over the playing song", {1, 1, 2, 2}, 1, NONE, {}, {1, 0, 2, 2}},
    {"a song is picked while nothing plays", {0, 1, 3, 0}, 1, NONE,
     {"select 3", "load 1003", "start, isPlaying 0"}, {1, 0, 3, 3}},
    {"another song is picked while one plays", {1, 1, 3, 2}, 1, NONE,
     {"select 3", "load 1003", "start, isPlaying 0"}, {1, 0, 3, 3}},
    {"a song ended and the next one is due", {0, 0, 5, 4}, 1, NONE,
     {"select 5", "load 1005", "start, isPlaying 0"}, {1, 0, 5, 5}},
    {"the picked song fails to load: the previous one plays on", {1, 1, 4, 2}, 0, NONE,
     {"select 4", "load 1004"}, {1, 0, 4, 4}},
    {"a song that failed to load is not tried again", {0, 0, 4, 4}, 0, NONE, {}, {0, 0, 4, 4}},
    {"the heading is picked while a song plays", {1, 1, 0, 2}, 1, NONE, {"stop"}, {1, 0, 0, 0}},
    {"the first message after start-up", {0, 1, 0, -2}, 1, NONE, {"stop"}, {0, 0, 0, 0}},
    {"idle with the heading selected, every message", {0, 0, 0, 0}, 1, NONE, {"stop"}, {0, 0, 0, 0}},
    {"the playing song picked again after the heading stopped it", {1, 1, 2, 0}, 1, NONE,
     {"select 2", "load 1002", "start, isPlaying 0"}, {1, 0, 2, 2}},
    {"the list has not reported its selection yet", {0, 0, -1, -2}, 1, NONE, {}, {0, 0, -1, -2}},
    {"the twentieth song of a long album is picked", {1, 1, 20, 19}, 1, NONE,
     {"select 20", "load 1020", "start, isPlaying 0"}, {1, 0, 20, 20}},
    // Its end is the old song's: the chosen one has only begun, and stays the one that plays.
    {"the previous song ends during the decode", {1, 1, 3, 2}, 1, OLD_SONG_ENDS,
     {"select 3", "load 1003", "start, isPlaying 0"}, {1, 0, 3, 3}},
    {"the one song of a single ended: it starts again", {0, 0, 1, 1, 1}, 1, NONE,
     {"select 1", "load 1001", "start, isPlaying 0"}, {1, 0, 1, 1, 0}},
    {"the single's song ended and fails to load: not tried again at the next message", {0, 0, 1, 1, 1}, 0, NONE,
     {"select 1", "load 1001"}, {0, 0, 1, 1, 0}},
    // The report's own message loop took the click that the end of the song posted.
    {"the previous song ends while the failed load's report is open: the loop is woken again", {1, 1, 1, 3}, 0,
     OLD_SONG_ENDS,
     {"select 1", "load 1001", "wake the loop"}, {0, 0, 2, 1, 1}},
};

std::atomic<std::int32_t> currentSong, startedSong, songChanged, isPlaying, songEnded;

SongPlayState stateWith(const Values& values) {
    isPlaying = values.isPlaying;
    songChanged = values.songChanged;
    currentSong = values.currentSong;
    startedSong = values.startedSong;
    songEnded = values.songEnded;
    // The order here is that of SongPlayState, not that of Values. All five have the same type, so
    // two swapped names would still compile.
    return {currentSong, startedSong, songChanged, isPlaying, songEnded};
}

}  // namespace

TEST(SongSwitchCheck, SelectsLoadsStartsOrStopsAsThePlayStateAsks) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.situation);
        SongPlayState state = stateWith(c.before);
        RecordingOperations operations(state, c.loadResult, c.oldSongEnds);

        runSongSwitchCheck(state, operations);

        // The whole list is compared, so an extra call or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(operations.calls, c.calls);
        EXPECT_EQ(isPlaying.load(), c.after.isPlaying);
        EXPECT_EQ(songChanged.load(), c.after.songChanged);
        EXPECT_EQ(currentSong.load(), c.after.currentSong);
        EXPECT_EQ(startedSong.load(), c.after.startedSong);
        EXPECT_EQ(songEnded.load(), c.after.songEnded);
    }
}

TEST(SongSwitchCheck, TheSongAfterOneThatEndedDuringAFailedLoadStartsAtTheNextCheck) {
    // The failed load leaves currentSong 2, startedSong 1 and songEnded 1, and the second check
    // starts from those values.
    SongPlayState state = stateWith({1, 1, 1, 3});
    RecordingOperations failing(state, 0, OLD_SONG_ENDS);
    runSongSwitchCheck(state, failing);
    RecordingOperations loading(state, 1, NONE);
    runSongSwitchCheck(state, loading);  // the click posted again
    EXPECT_EQ(loading.calls, (std::vector<std::string>{"select 2", "load 1002", "start, isPlaying 0"}));
    EXPECT_EQ(startedSong.load(), 2);
}

TEST(SongListCommand, AChoiceMakesTheSelectionCurrentAndAsksTheLoopToLook) {
    // Song 2 plays throughout. Even -1 and 0 are stored as they come; what they mean is left to
    // the next check, so startedSong and isPlaying must not move here.
    for (int selection : {-1, 0, 1, 3, 5}) {
        SCOPED_TRACE(selection);
        SongPlayState state = stateWith({1, 0, 2, 2});
        noteSongListNotification(selection, state);
        EXPECT_EQ(currentSong.load(), selection);
        EXPECT_EQ(songChanged.load(), 1);
        EXPECT_EQ(startedSong.load(), 2);
        EXPECT_EQ(isPlaying.load(), 1);
    }
}

TEST(SongListCommand, PickingASongStartsItAtTheNextFetchedMessageAndOnlyOnce) {
    SongPlayState state = stateWith({1, 0, 2, 2});
    RecordingOperations operations(state, 1, NONE);

    noteSongListNotification(3, state);
    runSongSwitchCheck(state, operations);
    // currentSong and startedSong are both 3 by now, so this run makes no call. The repeated pick
    // below only sets songChanged again, which the last run clears.
    runSongSwitchCheck(state, operations);
    noteSongListNotification(3, state);  // the same entry picked again
    runSongSwitchCheck(state, operations);

    EXPECT_EQ(operations.calls, (std::vector<std::string>{"select 3", "load 1003", "start, isPlaying 0"}));
}

// As a listener meets it: "next" near a song's end, whose decode outlasts that end, then the
// album's keys and the next end go on from the song that plays.
TEST(SongSwitchCheck, KeysAndTheNextEndGoOnFromAChosenSongWhoseDecodeOutlastedTheOldSong) {
    struct Case {
        const char* then;
        MediaCommand command;  // None: the chosen song plays to its end
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{"next", MediaCommand::NextSong, {"select 4", "load 1004", "start, isPlaying 0"}},
                          Case{"previous", MediaCommand::PreviousSong, {"select 2", "load 1002", "start, isPlaying 0"}},
                          Case{"the end of the chosen song", MediaCommand::None,
                               {"select 4", "load 1004", "start, isPlaying 0"}}}) {
        SCOPED_TRACE(c.then);
        SongPlayState state = stateWith({1, 0, 2, 2});
        std::int32_t songToResume = 0;
        // Moves currentSong from 2 to 3 while startedSong is still 2, so the check below has a
        // song to load.
        applyMediaCommand(MediaCommand::NextSong, state, 2, SONGS, songToResume);
        RecordingOperations decodingWhileTheOldSongEnds(state, 1, OLD_SONG_ENDS);
        runSongSwitchCheck(state, decodingWhileTheOldSongEnds);
        // The later steps count from song 3, so the test stops here if the old song's end has
        // pushed the choice on to 4.
        ASSERT_EQ(currentSong.load(), 3);

        // The chosen song's own end moves 3 to 4, the same song that "next" gives; "previous"
        // gives 2.
        if (c.command == MediaCommand::None)
            handleWaveOutMessage(WAVE_OUT_DONE, state.currentSong, state.startedSong, state.isPlaying, state.songEnded,
                                 SONGS);
        else
            applyMediaCommand(c.command, state, 3, SONGS, songToResume);
        // A fresh recorder, so that only the second check's calls are compared.
        RecordingOperations operations(state, 1, NONE);
        runSongSwitchCheck(state, operations);
        EXPECT_EQ(operations.calls, c.calls);
    }
}
