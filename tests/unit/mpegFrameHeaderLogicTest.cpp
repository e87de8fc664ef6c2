#include <gtest/gtest.h>

#include <vector>

#include "mpegFixtures.h"
#include "mpegFrameHeaderLogic.h"

namespace {

const Bytes stereo44k = frames({0xFF, 0xFB, 0x90, 0x00}, 417, 3);  // MPEG-1 L3 128 kbit/s

struct Case {
    const char* name;
    Bytes bytes;
    std::size_t offset;
    const char* description;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FirstFrame : public testing::TestWithParam<Case> {};

TEST_P(FirstFrame, IsFoundAndDescribed) {
    const Case& c = GetParam();
    const auto format = findFirstFrame(c.bytes.data(), c.bytes.size());
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->offset, c.offset);
    EXPECT_EQ(describe(*format), c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Songs, FirstFrame,
    testing::Values(
        Case{"plain", stereo44k, 0, "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"},
        Case{"joint_stereo", frames({0xFF, 0xFB, 0x90, 0x44}, 417, 2), 0,
             "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"},
        Case{"mono", frames({0xFF, 0xFB, 0x90, 0xC0}, 417, 2), 0,
             "MPEG-1 Layer III, 44100 Hz, mono, 128 kbit/s"},
        Case{"rate48k", frames({0xFF, 0xFB, 0x94, 0x00}, 384, 2), 0,
             "MPEG-1 Layer III, 48000 Hz, stereo, 128 kbit/s"},
        Case{"mpeg2", frames({0xFF, 0xF3, 0x80, 0x00}, 208, 2), 0,
             "MPEG-2 Layer III, 22050 Hz, stereo, 64 kbit/s"},
        Case{"mpeg25", frames({0xFF, 0xE3, 0x80, 0x00}, 417, 2), 0,
             "MPEG-2.5 Layer III, 11025 Hz, stereo, 64 kbit/s"},
        Case{"layer2", frames({0xFF, 0xFD, 0x80, 0x00}, 417, 2), 0,
             "MPEG-1 Layer II, 44100 Hz, stereo, 128 kbit/s"},
        Case{"after_id3v2", id3v2(300) + stereo44k, 310, "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"},
        Case{"after_id3v2_with_footer", id3v2(300, true) + stereo44k, 320,
             "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"},
        // A sync-like pattern whose "next frame" is not there is passed over.
        Case{"after_false_sync", Bytes{0xFF, 0xFB, 0x90, 0x00, 0x00, 0x00} + stereo44k, 6,
             "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"},
        // A file cut inside its first frame still shows that frame's format.
        Case{"truncated", Bytes(stereo44k.begin(), stereo44k.begin() + 200), 0,
             "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"}),
    [](const auto& info) { return info.param.name; });

TEST(FirstFrame, IsAbsentFromEmptyOrNonAudioBytes) {
    const Bytes empty;
    EXPECT_FALSE(findFirstFrame(empty.data(), 0));
    const Bytes reserved = frames({0xFF, 0xEB, 0x90, 0x00}, 417, 3);  // version bits 01: reserved
    EXPECT_FALSE(findFirstFrame(reserved.data(), reserved.size()));
    const Bytes badBitrate = frames({0xFF, 0xFB, 0xF0, 0x00}, 417, 3);
    EXPECT_FALSE(findFirstFrame(badBitrate.data(), badBitrate.size()));
    const Bytes onlyTag = id3v2(100);
    EXPECT_FALSE(findFirstFrame(onlyTag.data(), onlyTag.size()));
}

// MPEG-1 Layer III frames at 44100 Hz: 417 bytes at 128 kbit/s, 418 with the padding bit,
// 104 at 32 kbit/s, 1044 at 320 kbit/s.
const Bytes frame128 = frames({0xFF, 0xFB, 0x90, 0x00}, 417, 1);
const Bytes frame128Padded = frames({0xFF, 0xFB, 0x92, 0x00}, 418, 1);
const Bytes frame32 = frames({0xFF, 0xFB, 0x10, 0x00}, 104, 1);
const Bytes frame320 = frames({0xFF, 0xFB, 0xE0, 0x00}, 1044, 1);

Bytes repeated(const Bytes& bytes, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all = all + bytes;
    return all;
}

struct CountCase {
    const char* name;
    Bytes bytes;
    std::size_t frames;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class FrameCount : public testing::TestWithParam<CountCase> {};

TEST_P(FrameCount, CountsEveryFrameOfTheSong) {
    const CountCase& c = GetParam();
    EXPECT_EQ(countFrames(c.bytes.data(), c.bytes.size()), c.frames);
}

const Bytes id3v1 = Bytes{'T', 'A', 'G'} + Bytes(125, 0x20);

INSTANTIATE_TEST_SUITE_P(
    Songs, FrameCount,
    testing::Values(
        CountCase{"cbr", repeated(frame128, 20), 20},
        CountCase{"paddedFramesAreOneByteLonger", repeated(frame128 + frame128Padded, 10), 20},
        CountCase{"vbrFramesOfEveryLength", repeated(frame32 + frame320 + frame128 + frame128Padded, 7), 28},
        CountCase{"afterAnId3v2TagThatLooksLikeSync", id3v2(2000) + repeated(frame128, 5), 5},
        // A cover picture is most of the file.
        CountCase{"afterALargeId3v2Tag", id3v2(516 * 1024) + repeated(frame320, 3), 3},
        CountCase{"afterZerosBeforeTheFirstFrame", Bytes(1000, 0) + repeated(frame128, 4), 4},
        CountCase{"beforeAnId3v1Tag", repeated(frame128, 6) + id3v1, 6},
        CountCase{"lastFrameCutShortCounts",
                  repeated(frame128, 3) + Bytes(frame128.begin(), frame128.begin() + 100), 4},
        CountCase{"headerCutShortDoesNot", repeated(frame128, 3) + Bytes{0xFF, 0xFB, 0x90}, 3},
        CountCase{"acrossNoiseBetweenFrames", repeated(frame128, 3) + Bytes(77, 0x42) + repeated(frame128, 4), 7},
        CountCase{"framesOfAnotherStreamAreNot", repeated(frame128, 3) + frames({0xFF, 0xF3, 0x80, 0x00}, 208, 4), 3},
        CountCase{"freeFormatFramesStateNoLength", frames({0xFF, 0xFB, 0x00, 0x00}, 400, 5), 0},
        CountCase{"noFramesInNoise", Bytes(5000, 0x42), 0},
        CountCase{"nothing", Bytes{}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Id3v2TagSize, CountsHeaderBodyAndFooter) {
    EXPECT_EQ(id3v2TagSize(id3v2(0).data(), 10), 10u);
    EXPECT_EQ(id3v2TagSize(id3v2(200000).data(), 10), 200010u);
    EXPECT_EQ(id3v2TagSize(id3v2(5, true).data(), 10), 25u);
    const Bytes notSynchsafe = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x80, 0};
    EXPECT_EQ(id3v2TagSize(notSynchsafe.data(), notSynchsafe.size()), 0u);
    EXPECT_EQ(id3v2TagSize(stereo44k.data(), stereo44k.size()), 0u);
}

TEST(PlayableFormat, IsOnlyMpeg1Layer3At44100StereoAnyBitrate) {
    const MpegAudioFormat playable{10, 3, 44100, 2, 192, 0};
    EXPECT_TRUE(isPlayableFormat(playable));
    for (MpegAudioFormat other : {MpegAudioFormat{20, 3, 44100, 2, 128, 0}, MpegAudioFormat{10, 2, 44100, 2, 128, 0},
                                  MpegAudioFormat{10, 3, 48000, 2, 128, 0}, MpegAudioFormat{10, 3, 44100, 1, 128, 0}})
        EXPECT_FALSE(isPlayableFormat(other)) << describe(other);
}

}  // namespace
