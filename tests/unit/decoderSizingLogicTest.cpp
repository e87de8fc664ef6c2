#include <gtest/gtest.h>

#include "decoderSizingLogic.h"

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

TEST(DurationSeconds, TopBitSetCountsAsPositive) {
    EXPECT_GT(durationSecondsFromUnits(0x8000000000000000ull), 9.2e11);
    EXPECT_DOUBLE_EQ(durationSecondsFromUnits(30000000), 3.0);
}

}  // namespace
