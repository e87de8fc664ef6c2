#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "heardSoundLogic.h"

namespace {

constexpr long NEAR_SILENT = 1152;  // like the frame of lame's tag: a few steps from silence
constexpr long TONE = 20000;
constexpr long PERIOD = 100;        // the tone is exactly 0 every 50 frames

// A song as a decoder gives it: near silence, then a tone at half of full scale.
Pcm song() {
    Pcm pcm;
    for (long frame = 0; frame < NEAR_SILENT; ++frame) pcm.insert(pcm.end(), 2, frame % 2 ? 1 : -1);
    for (long frame = 0; frame < TONE; ++frame) {
        const auto sample = static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * M_PI * frame / PERIOD)));
        pcm.insert(pcm.end(), {sample, sample});
    }
    return pcm;
}

const Pcm reference = song();

Pcm frames(long first, long end, const Pcm& from = reference) {
    return Pcm(from.begin() + 2 * first, from.begin() + 2 * end);
}
Pcm silence(long count) { return Pcm(2 * count, 0); }
Pcm operator+(Pcm a, const Pcm& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Pcm plus(Pcm pcm, int steps) {
    for (auto& sample : pcm) sample = static_cast<std::int16_t>(sample + steps);
    return pcm;
}

const long ALL = NEAR_SILENT + TONE;
const long MID = NEAR_SILENT + 7013;     // inside the tone, far from a zero
const long ZERO = NEAR_SILENT + 7000;    // where the tone is exactly 0

struct Case {
    const char* name;
    Pcm captured;
    long matchingFrames;
    long soundAfterEnd;
    int driverSilences;
    long driverSilenceFrames;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Heard : public testing::TestWithParam<Case> {};

TEST_P(Heard, IsComparedFromTheFirstFrameToTheLast) {
    const Case& c = GetParam();
    const HeardComparison heard = compareWithReference(c.captured, reference);
    EXPECT_EQ(heard.referenceFrames, ALL);
    EXPECT_EQ(heard.matchingFrames, c.matchingFrames) << summary(heard);
    EXPECT_EQ(heard.soundAfterEnd, c.soundAfterEnd) << summary(heard);
    EXPECT_EQ(heard.driverSilences, c.driverSilences) << summary(heard);
    EXPECT_EQ(heard.driverSilenceFrames, c.driverSilenceFrames) << summary(heard);
    EXPECT_EQ(heard.whole(), c.matchingFrames == ALL && c.soundAfterEnd == 0);
}

INSTANTIATE_TEST_SUITE_P(Captures, Heard, testing::Values(
    Case{"theSongThenTheDevicesSilence", reference + silence(3000), ALL, 0, 0, 0},
    Case{"withinTheDecodersRounding", plus(reference, 2) + silence(10), ALL, 0, 0, 0},
    Case{"beyondTheDecodersRounding", frames(0, MID) + plus(frames(MID, ALL), 3), MID, 0, 0, 0},
    Case{"theEndCut", frames(0, ALL - 2257) + silence(5000), ALL - 2257, 0, 0, 0},
    Case{"theEndCutAndNothingAfter", frames(0, ALL - 100), ALL - 100, 0, 0, 0},
    // 300 frames of the tone, 6 of them at its zeros.
    Case{"soundAfterTheEnd", reference + frames(NEAR_SILENT, NEAR_SILENT + 300) + silence(10), ALL, 294, 0, 0},
    // The two part where the tone of one meets near silence in the other, give or take the
    // tone's first frame, which is 0.
    Case{"theStartLost", frames(NEAR_SILENT, ALL) + silence(NEAR_SILENT), 1, 0, 0, 0},
    Case{"startedLate", frames(0, NEAR_SILENT) + reference, NEAR_SILENT + 1, 0, 0, 0},
    Case{"theDriversSilenceInTheTone", frames(0, MID) + silence(441) + frames(MID, ALL), ALL, 0, 1, 441},
    Case{"theDriversSilenceAtAZeroOfTheTone", frames(0, ZERO) + silence(441) + frames(ZERO, ALL), ALL, 0, 1, 441},
    Case{"theDriversSilenceFirst", silence(441) + reference, ALL, 0, 1, 441},
    Case{"twoRunsOfTheDriversSilence",
         frames(0, MID) + silence(441) + frames(MID, MID + 5000) + silence(200) + frames(MID + 5000, ALL), ALL, 0, 2, 641},
    Case{"silenceLongerThanTheDriversIsNot",
         frames(0, MID) + silence(LONGEST_DRIVER_SILENCE + 1) + frames(MID, ALL), MID, 0, 0, 0},
    // Silence in place of the song, not in between: the song does not go on where it stopped.
    Case{"silenceInsteadOfTheSongIsNot", frames(0, MID) + silence(441) + frames(MID + 441, ALL), MID, 0, 0, 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The test songs' end tone at 6 kHz against their sweeps far below it, and a whisper of it.
Pcm sine(long count, double hertz, double amplitude) {
    Pcm pcm;
    for (long frame = 0; frame < count; ++frame) {
        const auto sample = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hertz * frame / 44100)));
        pcm.insert(pcm.end(), {sample, sample});
    }
    return pcm;
}

TEST(HighTone, IsCountedWhereItSoundsAndNowhereElse) {
    const Pcm endTone = sine(4410, 6000, 16000);  // 100 ms
    // Give or take the windows that the tone's edges cut.
    EXPECT_NEAR(highToneFrames(sine(44100, 1700, 16000) + endTone + silence(3000), 6000), 4410, 64);
    EXPECT_EQ(highToneFrames(sine(44100, 1700, 16000) + silence(3000), 6000), 0) << "the sweep's top is no end tone";
    EXPECT_EQ(highToneFrames(sine(4410, 6000, 500), 6000), 0) << "a whisper is not heard";
    EXPECT_NEAR(highToneFrames(frames(0, 2205, endTone), 6000), 2205, 64) << "half the tone, half the count";
}

}  // namespace
