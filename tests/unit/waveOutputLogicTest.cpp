/*
 * Checks the two halves of playing a song: what a device message does to the play state, and the
 * order in which a start stops the old song and queues the new one. The first half calls
 * handleWaveOutMessage on atomics local to each test. The second runs runPlaybackStart on a
 * recorder that notes each step with the value of isPlaying. That flag links the two, since a done
 * message counts as a song's end only while it is 1.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "waveOutputLogic.h"

namespace {

struct EventCase {
    const char* name;
    unsigned message;
    std::int32_t songBefore;
    std::int32_t startedBefore;  // the song the loop last started
    std::int32_t playingBefore;
    bool posts;
    std::int32_t songAfter;
    std::int32_t playingAfter;
    // Cases that leave this out expect 0, that is, no end noticed.
    std::int32_t endedAfter;  // songEnded, 0 before every notice
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class WaveOutEvent : public testing::TestWithParam<EventCase> {};

TEST_P(WaveOutEvent, UpdatesThePlayState) {
    const EventCase& c = GetParam();
    std::atomic<std::int32_t> currentSong{c.songBefore};
    const std::atomic<std::int32_t> startedSong{c.startedBefore};
    std::atomic<std::int32_t> isPlaying{c.playingBefore};
    std::atomic<std::int32_t> songEnded{0};

    // No song count is passed here, and the default makes song 5 wrap to song 1.
    EXPECT_EQ(handleWaveOutMessage(c.message, currentSong, startedSong, isPlaying, songEnded), c.posts);
    EXPECT_EQ(currentSong.load(), c.songAfter);
    EXPECT_EQ(isPlaying.load(), c.playingAfter);
    EXPECT_EQ(songEnded.load(), c.endedAfter);
}

// A done message with isPlaying 1 posts, clears isPlaying and sets songEnded. It moves to the next
// song only if currentSong still equals startedSong: 2 and 2 give 3, but with 4 chosen while 2
// played, 4 stays. With isPlaying 0 it changes nothing. A close clears isPlaying but posts nothing
// and keeps the song.
INSTANTIATE_TEST_SUITE_P(Messages, WaveOutEvent, testing::Values(
    EventCase{"songEndStartsTheNext", WAVE_OUT_DONE, 2, 2, 1, true, 3, 0, 1},
    EventCase{"endOfSongFiveWrapsToOne", WAVE_OUT_DONE, 5, 5, 1, true, 1, 0, 1},
    EventCase{"endOfSongFourGoesToFive", WAVE_OUT_DONE, 4, 4, 1, true, 5, 0, 1},
    // Chosen while song 2 played, by a key or the list, and not yet started by the loop.
    EventCase{"aSongChosenMeanwhileStaysNext", WAVE_OUT_DONE, 4, 2, 1, true, 4, 0, 1},
    EventCase{"aStopMeanwhileStartsNothing", WAVE_OUT_DONE, 0, 2, 1, true, 0, 0, 1},
    EventCase{"doneOfAResetBufferIsIgnored", WAVE_OUT_DONE, 3, 3, 0, false, 3, 0},
    EventCase{"closeOfAPlayingDeviceClearsPlaying", WAVE_OUT_CLOSED, 3, 3, 1, false, 3, 0},
    EventCase{"closeOfAnIdleDeviceChangesNothing", WAVE_OUT_CLOSED, 3, 3, 0, false, 3, 0},
    EventCase{"openChangesNothing", WAVE_OUT_OPENED, 3, 3, 1, false, 3, 1},
    EventCase{"anyOtherMessageChangesNothing", 0x3BA, 3, 3, 1, false, 3, 1}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// The first done message clears isPlaying, so the repeats find 0 and are ignored. Without that,
// song 1 would be followed by 3 or 4 instead of 2.
TEST(WaveOutEvents, OneEndPostsExactlyOnceEvenIfTheDeviceRepeatsItself) {
    std::atomic<std::int32_t> currentSong{1};
    const std::atomic<std::int32_t> startedSong{1};
    std::atomic<std::int32_t> isPlaying{1};
    std::atomic<std::int32_t> songEnded{0};
    int posts = 0;
    for (unsigned message : {WAVE_OUT_DONE, WAVE_OUT_DONE, WAVE_OUT_CLOSED, WAVE_OUT_DONE})
        posts += handleWaveOutMessage(message, currentSong, startedSong, isPlaying, songEnded) ? 1 : 0;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(currentSong.load(), 2);
}

TEST(WaveOutEvents, TheNoticeConstantsAreWinMMs) {
    EXPECT_EQ(WAVE_OUT_OPENED, 0x3BBu);
    EXPECT_EQ(WAVE_OUT_CLOSED, 0x3BCu);
    EXPECT_EQ(WAVE_OUT_DONE, 0x3BDu);
    // 10 in the high word and 10 in the low word, 655370 in all, the way a mouse message packs y
    // and x.
    EXPECT_EQ(WAKE_UP_CLICK_POINT, (10u << 16) | 10u);
}

}  // namespace

namespace {

// Records, in order, the steps a start took on the device and the buffers, with isPlaying as
// each step found it.
class RecordingStart final : public PlaybackStartOperations {
public:
    RecordingStart(std::atomic<std::int32_t>& isPlaying, bool closes, bool hasPcm, bool writes)
        : isPlaying(isPlaying), closes(closes), hasPcm(hasPcm), writes(writes) {}

    void resetDevice() override { record("reset"); }
    // The comma operator records the step first and then returns the prepared answer.
    bool closeDevice() override { return record("close"), closes; }
    void releasePlayBuffer() override { record("release old buffer"); }
    bool takeDecodedPcm() override { return record("take PCM"), hasPcm; }
    bool queuePlayBuffer() override { return record("queue"), writes; }
    void wakeUpLoop() override { record("wake the loop"); }

    std::vector<std::string> steps;

private:
    // isPlaying is read at the moment of the step, so a start that set it too early would show in
    // the text. The recorder itself never writes it.
    void record(const std::string& step) { steps.push_back(step + ", isPlaying " + std::to_string(isPlaying.load())); }

    std::atomic<std::int32_t>& isPlaying;
    bool closes, hasPcm, writes;
};

struct StartCase {
    const char* situation;
    bool closes, hasPcm, writes;
    int result;
    std::vector<std::string> steps;
    std::int32_t playingAfter;
    // The defaults suit starts that leave the song as it is; the cases with silent songs give all
    // four values.
    std::int32_t songBefore = 2, songAfter = 2;
    int silentBefore = 0, silentAfter = 0;  // songs in a row that had nothing to play
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.situation; }

class PlaybackStart : public testing::TestWithParam<StartCase> {};

TEST_P(PlaybackStart, StopsTheOldSongFirstAndPlaysOnlyWhatTheDeviceTook) {
    const StartCase& c = GetParam();
    std::atomic<std::int32_t> isPlaying{0};  // the loop clears it before every start
    std::atomic<std::int32_t> currentSong{c.songBefore};
    int silentSongs = c.silentBefore;
    RecordingStart operations(isPlaying, c.closes, c.hasPcm, c.writes);
    // The three variables are changed through the braced argument, so the checks below read what
    // the start left in them.
    EXPECT_EQ(runPlaybackStart(operations, {currentSong, isPlaying, silentSongs}), c.result);
    EXPECT_EQ(operations.steps, c.steps);
    EXPECT_EQ(isPlaying.load(), c.playingAfter);
    EXPECT_EQ(currentSong.load(), c.songAfter);
    EXPECT_EQ(silentSongs, c.silentAfter);
}

// The old buffer is released only after a successful close, since a device that stays open may
// still be using it. isPlaying becomes 1 only after the queue step succeeds. A song without PCM
// moves on and wakes the loop, so 5 goes to 1 as the silent count goes from 3 to 4. At the fifth
// in a row the song stays at 4 and the loop is not woken, or an album with nothing to play would
// go round forever. A song that plays sets the count back to 0.
const StartCase START_CASES[] = {
    {"a song follows another", true, true, true, 1,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0",
      "queue, isPlaying 0"}, 1},
    {"the old device cannot be closed: its buffer is kept", false, true, true, 1,
     {"reset, isPlaying 0", "close, isPlaying 0", "take PCM, isPlaying 0", "queue, isPlaying 0"}, 1},
    {"a song with nothing to play stops the old one and the next song follows at once", true, false, true, 0,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0",
      "wake the loop, isPlaying 0"}, 0, 2, 3, 0, 1},
    {"after song five with nothing to play comes song one", true, false, true, 0,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0",
      "wake the loop, isPlaying 0"}, 0, 5, 1, 3, 4},
    {"a whole round of songs with nothing to play stops the album", true, false, true, 0,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0"},
     0, 4, 4, 4, 5},
    {"a song that plays ends the silent run", true, true, true, 1,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0",
      "queue, isPlaying 0"}, 1, 2, 2, 4, 0},
    {"the device refuses the buffer", true, true, false, 0,
     {"reset, isPlaying 0", "close, isPlaying 0", "release old buffer, isPlaying 0", "take PCM, isPlaying 0",
      "queue, isPlaying 0"}, 0},
};

INSTANTIATE_TEST_SUITE_P(Starts, PlaybackStart, testing::ValuesIn(START_CASES),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             std::string name;
                             // Test names may not hold spaces or punctuation, so just letters and
                             // digits are kept: "a song follows another" becomes
                             // "asongfollowsanother". Two situations that differ only in the
                             // dropped characters would clash. The cast is needed because isalnum
                             // is undefined for negative values.
                             for (const char* c = info.param.situation; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
