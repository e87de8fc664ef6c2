/*
 * Checks which format is judged for a file: the one the reader reported, or one worked out from
 * the file's own frame header. Each case pairs a report with file bytes and the format expected
 * from the two. A PCM report gives way to the frame header when a frame is found; otherwise the
 * report stands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mpegFixtures.h"
#include "streamFormatLogic.h"

namespace {

// Moves the first frame away from offset 0, so the search has to get past the tag.
Bytes withId3v2(const Bytes& audio) { return id3v2(512) + audio; }

const StreamFormat WINE_PCM = {FORMAT_TAG_PCM, 44100, 2};  // what Wine's reader reports for any MP3

struct FormatCase {
    const char* name;
    StreamFormat reported;
    Bytes file;
    StreamFormat checked;
};

// GoogleTest calls this when it prints a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatToCheck : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatToCheck, ComesFromTheFrameHeaderWhenTheReaderReportsPcm) {
    const FormatCase& c = GetParam();
    const StreamFormat checked = formatToCheck(c.reported, c.file.data(), c.file.size());
    EXPECT_EQ(checked.formatTag, c.checked.formatTag);
    EXPECT_EQ(checked.samplesPerSec, c.checked.samplesPerSec);
    EXPECT_EQ(checked.channels, c.checked.channels);
}

// The mono row differs from the stereo one only in its last header byte, 0xC0 for 0x00, so the
// channel count must come from there. The last row's report disagrees with its frames on purpose,
// to show which one wins.
INSTANTIATE_TEST_SUITE_P(Files, FormatToCheck, testing::Values(
    FormatCase{"stereo44kLayer3", WINE_PCM, frames({0xFF, 0xFB, 0x90, 0x00}, 417, 3), {FORMAT_TAG_MPEGLAYER3, 44100, 2}},
    FormatCase{"afterAnId3v2Tag", WINE_PCM, withId3v2(frames({0xFF, 0xFB, 0x90, 0x00}, 417, 3)), {FORMAT_TAG_MPEGLAYER3, 44100, 2}},
    FormatCase{"mono", WINE_PCM, frames({0xFF, 0xFB, 0x90, 0xC0}, 417, 3), {FORMAT_TAG_MPEGLAYER3, 44100, 1}},
    FormatCase{"at48k", WINE_PCM, frames({0xFF, 0xFB, 0x94, 0x00}, 384, 3), {FORMAT_TAG_MPEGLAYER3, 48000, 2}},
    FormatCase{"mpeg2", WINE_PCM, frames({0xFF, 0xF3, 0x80, 0x00}, 208, 3), {FORMAT_TAG_MPEGLAYER3, 22050, 2}},
    FormatCase{"layer2IsNotLayer3", WINE_PCM, frames({0xFF, 0xFD, 0x80, 0x00}, 417, 3), {FORMAT_TAG_MPEG, 44100, 2}},
    FormatCase{"noFrameKeepsThePcmReport", WINE_PCM, Bytes(2000, 0x42), WINE_PCM},
    FormatCase{"emptyFileKeepsThePcmReport", WINE_PCM, Bytes(), WINE_PCM},
    // Windows reports the file's own format: it is checked as reported, whatever the frames say.
    FormatCase{"mp3ReportIsKept", {FORMAT_TAG_MPEGLAYER3, 48000, 1}, frames({0xFF, 0xFB, 0x90, 0x00}, 417, 3),
               {FORMAT_TAG_MPEGLAYER3, 48000, 1}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
