#include <gtest/gtest.h>

#include "waveOutEvents.h"

namespace {

struct EventCase {
    const char* name;
    unsigned message;
    std::int32_t songBefore;
    std::int32_t playingBefore;
    bool posts;
    std::int32_t songAfter;
    std::int32_t playingAfter;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class WaveOutEvent : public testing::TestWithParam<EventCase> {};

TEST_P(WaveOutEvent, UpdatesThePlayState) {
    const EventCase& c = GetParam();
    std::atomic<std::int32_t> currentSong{c.songBefore};
    std::atomic<std::int32_t> isPlaying{c.playingBefore};

    EXPECT_EQ(handleWaveOutMessage(c.message, currentSong, isPlaying), c.posts);
    EXPECT_EQ(currentSong.load(), c.songAfter);
    EXPECT_EQ(isPlaying.load(), c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Messages, WaveOutEvent, testing::Values(
    EventCase{"songEndStartsTheNext", WAVE_OUT_DONE, 2, 1, true, 3, 0},
    EventCase{"endOfSongFiveWrapsToOne", WAVE_OUT_DONE, 5, 1, true, 1, 0},
    EventCase{"endOfSongFourGoesToFive", WAVE_OUT_DONE, 4, 1, true, 5, 0},
    EventCase{"doneOfAResetBufferIsIgnored", WAVE_OUT_DONE, 3, 0, false, 3, 0},
    EventCase{"closeOfAPlayingDeviceClearsPlaying", WAVE_OUT_CLOSED, 3, 1, false, 3, 0},
    EventCase{"closeOfAnIdleDeviceChangesNothing", WAVE_OUT_CLOSED, 3, 0, false, 3, 0},
    EventCase{"openChangesNothing", WAVE_OUT_OPENED, 3, 1, false, 3, 1},
    EventCase{"anyOtherMessageChangesNothing", 0x3BA, 3, 1, false, 3, 1}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(WaveOutEvents, OneEndPostsExactlyOnceEvenIfTheDeviceRepeatsItself) {
    std::atomic<std::int32_t> currentSong{1};
    std::atomic<std::int32_t> isPlaying{1};
    int posts = 0;
    for (unsigned message : {WAVE_OUT_DONE, WAVE_OUT_DONE, WAVE_OUT_CLOSED, WAVE_OUT_DONE})
        posts += handleWaveOutMessage(message, currentSong, isPlaying) ? 1 : 0;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(currentSong.load(), 2);
}

TEST(WaveOutEvents, TheNoticeConstantsAreWinMMs) {
    EXPECT_EQ(WAVE_OUT_OPENED, 0x3BBu);
    EXPECT_EQ(WAVE_OUT_CLOSED, 0x3BCu);
    EXPECT_EQ(WAVE_OUT_DONE, 0x3BDu);
    EXPECT_EQ(WAKE_UP_CLICK_POINT, (10u << 16) | 10u);
}

}  // namespace
