#include <gtest/gtest.h>

#include "decoderSizingLogic.h"
#include "mpegFixtures.h"

namespace {

// 417-byte frames of MPEG-1 Layer III at 128 kbit/s, 44100 Hz: 1152 sample frames each.
Bytes cbrFrames(int n) { return frames({0xFF, 0xFB, 0x90, 0x00}, 417, n); }

// The first frame of lame's tag, here with its frame count: the Info frame of a CBR song.
Bytes infoFrame(std::uint32_t claimedFrames) {
    Bytes frame = frames({0xFF, 0xFB, 0x90, 0x00}, 417, 1);
    const Bytes tag = {'I', 'n', 'f', 'o', 0, 0, 0, 1,
                       std::uint8_t(claimedFrames >> 24), std::uint8_t(claimedFrames >> 16),
                       std::uint8_t(claimedFrames >> 8), std::uint8_t(claimedFrames)};
    std::copy(tag.begin(), tag.end(), frame.begin() + 36);
    return frame;
}

struct CapacityCase {
    const char* name;
    Bytes song;
    std::uint32_t capacity;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class Capacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, HoldsWhatTheFramesOfTheWholeSongDecodeTo) {
    const CapacityCase& c = GetParam();
    EXPECT_EQ(pcmCapacity(c.song.data(), c.song.size()), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(Songs, Capacity, testing::Values(
    // Every byte reaches the codec: the frames after the last whole block count too.
    CapacityCase{"everyFrameOfTheSong", cbrFrames(100), 100 * 4608},
    CapacityCase{"aFrameCutShortCounts", firstBytes(cbrFrames(100), 100 * 417 - 200), 100 * 4608},
    CapacityCase{"underOneBlock", cbrFrames(1), 4608},
    // However many frames the tag frame claims, the song holds what it holds.
    CapacityCase{"aBillionClaimedFramesAreNotThere", infoFrame(1000000000) + cbrFrames(99), 100 * 4608},
    CapacityCase{"aCoverPictureHoldsNoFrames", id3v2(516 * 1024) + cbrFrames(10), 10 * 4608},
    CapacityCase{"zerosAfterTheSongHoldNoFrames", cbrFrames(10) + Bytes(1 << 20, 0), 10 * 4608},
    CapacityCase{"noFramesGivesNothing", Bytes(5000, 0x42), 0},
    CapacityCase{"nothingGivesNothing", Bytes{}, 0},
    // Frames of other kinds decode to other numbers of sample frames; the codec decodes them all
    // the same, the format's check having only reported them.
    CapacityCase{"mpeg2Layer3", frames({0xFF, 0xF3, 0x80, 0x00}, 208, 100), 100 * 576 * 4},
    CapacityCase{"mpeg1Layer2", frames({0xFF, 0xFD, 0x90, 0x00}, 522, 10), 10 * 1152 * 4},
    CapacityCase{"mpeg1Layer1", frames({0xFF, 0xFF, 0x90, 0x00}, 312, 10), 10 * 384 * 4},
    // A free-format frame runs to the next header, however its padding bit is set.
    CapacityCase{"freeFormatFrames", frames({0xFF, 0xFB, 0x00, 0x00}, 300, 20), 20 * 4608},
    CapacityCase{"paddedFreeFormatFrames", frames({0xFF, 0xFB, 0x02, 0x00}, 300, 20), 20 * 4608},
    // A song of 33 KB with 1.08 MB of free-format sync after it, a header every 4 bytes: no frame
    // of the format is shorter than 104 bytes (32 kbit/s), so they hold 10385 frames, not 270000
    // (1.24 GB of PCM).
    CapacityCase{"freeFormatSyncEveryFourBytes", cbrFrames(80) + frames({0xFF, 0xFB, 0x00, 0x00}, 4, 270000),
                 (80 + 10385) * 4608},
    // MPEG-2 Layer III at 22050 Hz: no frame under 26 bytes (8 kbit/s), so one every 28 of 520.
    CapacityCase{"mpeg2FreeFormatSyncEveryFourBytes", frames({0xFF, 0xF3, 0x00, 0x00}, 4, 130), 19 * 576 * 4}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

// 45.6 MB of the densest frames there are (MPEG-2 Layer III at 24000 Hz, 8 kbit/s: 24 bytes that
// decode to 576 sample frames) decode to more than a 32-bit size holds: the size stops at the
// largest, which no allocation gives.
TEST(Capacity, StopsAtTheLargest32BitSize) {
    const Bytes song = frames({0xFF, 0xF3, 0x14, 0x00}, 24, 1900000);
    EXPECT_EQ(pcmCapacity(song.data(), song.size()), 0xFFFFFFFFu);
}

TEST(DurationSeconds, TopBitSetCountsAsPositive) {
    EXPECT_GT(durationSecondsFromUnits(0x8000000000000000ull), 9.2e11);
    EXPECT_DOUBLE_EQ(durationSecondsFromUnits(30000000), 3.0);
}

}  // namespace
