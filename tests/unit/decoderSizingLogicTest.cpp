#include <gtest/gtest.h>

#include "decoderSizingLogic.h"
#include "mpegFixtures.h"

namespace {

struct SizingCase {
    const char* name;
    std::uint64_t durationInNano;  // 100 ns units, as the media reader reports them
    std::uint32_t pcmSize;
};

void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.name; }

class PcmSize : public testing::TestWithParam<SizingCase> {};

TEST_P(PcmSize, IsTruncatedBytesOfTheReportedDuration) {
    const SizingCase& c = GetParam();
    EXPECT_EQ(pcmSizeForDuration(durationSecondsFromUnits(c.durationInNano)), c.pcmSize);
}

INSTANTIATE_TEST_SUITE_P(Durations, PcmSize, testing::Values(
    SizingCase{"threeSeconds", 30000000, 529200},
    SizingCase{"oneUnitShortOfASecondIsOneByteShort", 9999999, 176399},
    SizingCase{"oddSizeIsNotRoundedToTheSampleFrame", 5000284, 88205},
    SizingCase{"fractionOfAByteIsDropped", 26122449, 460800},
    SizingCase{"lessThanAByteIsNothing", 1, 0},
    // 2^63 units counted as positive: 162700282730118240 bytes, of which the low 32 bits remain.
    // Taken as negative it would give 1929642912.
    SizingCase{"topBitSetIsALargePositiveDuration", 0x8000000000000000ull, 2365324384u},
    SizingCase{"largestDuration", 0xFFFFFFFFFFFFFFFFull, 435681472u}),
    [](const testing::TestParamInfo<SizingCase>& info) { return std::string(info.param.name); });

// 417-byte frames of MPEG-1 Layer III at 128 kbit/s, 44100 Hz: 1152 sample frames each.
Bytes cbrFrames(int n) { return frames({0xFF, 0xFB, 0x90, 0x00}, 417, n); }

struct CapacityCase {
    const char* name;
    double durationInSeconds;
    Bytes song;
    std::uint32_t capacity;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class Capacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, HoldsTheLargerOfTheDurationAndTheFrames) {
    const CapacityCase& c = GetParam();
    EXPECT_EQ(pcmCapacity(c.durationInSeconds, c.song.data(), c.song.size()), c.capacity);
}

// 100 frames make 41700 bytes, of which 79 whole blocks (41238 bytes) hold 98 whole frames and
// the start of the 99th: 99 frames reach the codec.
INSTANTIATE_TEST_SUITE_P(Songs, Capacity, testing::Values(
    // The reader's duration of a file with a LAME tag leaves out the tag frame and the encoder's
    // delay and padding, which the codec gives all the same.
    CapacityCase{"framesOutlastAGaplessDuration", 97 * 1152 / 44100.0, cbrFrames(100), 99 * 4608},
    CapacityCase{"framesOutlastAnEstimateThatRunsShort", 1.0, cbrFrames(100), 99 * 4608},
    CapacityCase{"anEstimateThatRunsLongIsKept", 3.5, cbrFrames(100), 617400},
    CapacityCase{"framesPastTheLastWholeBlockDoNotCount", 0, cbrFrames(100), 99 * 4608},
    CapacityCase{"aCoverPictureHoldsNoFrames", 0, id3v2(516 * 1024) + cbrFrames(10), 10 * 4608},
    CapacityCase{"noFramesLeavesTheDuration", 2.0, Bytes(5000, 0x42), 352800},
    // 22050 Hz MPEG-2 frames hold 576 sample frames each; the codec is not opened for them.
    CapacityCase{"otherFramesLeaveTheDuration", 1.0, frames({0xFF, 0xF3, 0x80, 0x00}, 208, 100), 176400},
    CapacityCase{"lessThanABlockGivesNothing", 0, cbrFrames(1), 0},
    // The duration's size keeps only its low 32 bits; the frames still bound it from below.
    CapacityCase{"topBitSetDurationStaysItsLow32Bits", durationSecondsFromUnits(0x8000000000000000ull),
                 cbrFrames(100), 2365324384u}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST(DurationSeconds, TopBitSetCountsAsPositive) {
    EXPECT_GT(durationSecondsFromUnits(0x8000000000000000ull), 9.2e11);
    EXPECT_DOUBLE_EQ(durationSecondsFromUnits(30000000), 3.0);
}

}  // namespace
