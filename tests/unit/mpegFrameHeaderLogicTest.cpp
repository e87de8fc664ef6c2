/*
 * Checks the search for the first MPEG frame in raw bytes, the size of an ID3v2 tag, the frame
 * count and the verdict on a format. Four suites run over fixture lists, one list each, and share
 * one case type, so each test compares just the fields its question needs. The last test builds
 * its formats by hand and needs no bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mpegFixtureCases.h"
#include "mpegFrameHeaderLogic.h"

namespace {

// GoogleTest rejects a case name with spaces or punctuation, or one used twice in a suite, so the
// fixture names must keep to that.
std::string caseName(const testing::TestParamInfo<MpegCase>& info) { return info.param.name; }

class FirstFrame : public testing::TestWithParam<MpegCase> {};

TEST_P(FirstFrame, IsFoundDescribedAndJudged) {
    const MpegCase& c = GetParam();
    const auto format = findFirstFrame(c.bytes.data(), c.bytes.size());
    // Ends the case when nothing was found, since the lines below dereference the optional.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->offset, c.offset);
    EXPECT_EQ(describe(*format), c.description);
    EXPECT_EQ(isPlayableFormat(*format), c.playable);
}
INSTANTIATE_TEST_SUITE_P(Songs, FirstFrame, testing::ValuesIn(MPEG_CASES_firstFrame), caseName);

class NoFrame : public testing::TestWithParam<MpegCase> {};

TEST_P(NoFrame, IsFoundInEmptyOrNonAudioBytes) {
    const MpegCase& c = GetParam();
    EXPECT_FALSE(findFirstFrame(c.bytes.data(), c.bytes.size()));
}
INSTANTIATE_TEST_SUITE_P(Songs, NoFrame, testing::ValuesIn(MPEG_CASES_noFrame), caseName);

class Id3v2TagSize : public testing::TestWithParam<MpegCase> {};

TEST_P(Id3v2TagSize, CountsHeaderBodyAndFooter) {
    const MpegCase& c = GetParam();
    EXPECT_EQ(id3v2TagSize(c.bytes.data(), c.bytes.size()), c.size);
}
INSTANTIATE_TEST_SUITE_P(Tags, Id3v2TagSize, testing::ValuesIn(MPEG_CASES_id3v2TagSize), caseName);

class FrameCount : public testing::TestWithParam<MpegCase> {};

TEST_P(FrameCount, CountsEveryFrameOfTheSong) {
    const MpegCase& c = GetParam();
    EXPECT_EQ(countFrames(c.bytes.data(), c.bytes.size()), c.frameCount);
}
INSTANTIATE_TEST_SUITE_P(Songs, FrameCount, testing::ValuesIn(MPEG_CASES_frameCount), caseName);

TEST(PlayableFormat, IsOnlyMpeg1Layer3At44100StereoAnyBitrate) {
    const MpegAudioFormat playable{10, 3, 44100, 2, 192, 0};
    EXPECT_TRUE(isPlayableFormat(playable));
    // Each entry departs from the playable format in version, layer, sample rate or channel count;
    // the bitrate is free.
    for (MpegAudioFormat other : {MpegAudioFormat{20, 3, 44100, 2, 128, 0}, MpegAudioFormat{10, 2, 44100, 2, 128, 0},
                                  MpegAudioFormat{10, 3, 48000, 2, 128, 0}, MpegAudioFormat{10, 3, 44100, 1, 128, 0}})
        EXPECT_FALSE(isPlayableFormat(other)) << describe(other);
}

}  // namespace
