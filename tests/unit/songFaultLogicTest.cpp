#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "mpegFixtureCases.h"
#include "songFaultLogic.h"

namespace {

std::string caseName(const testing::TestParamInfo<MpegCase>& info) { return info.param.name; }

// The album rules' own table: the tests' song check refuses what the rules refuse, in their words.
class SongRule : public testing::TestWithParam<MpegCase> {};

TEST_P(SongRule, TellsWhatTheAlbumRulesTell) {
    const MpegCase& c = GetParam();
    EXPECT_EQ(songFault(c.bytes.data(), c.bytes.size()), c.songFault);
}
INSTANTIATE_TEST_SUITE_P(Songs, SongRule, testing::ValuesIn(MPEG_CASES_songFault), caseName);

std::vector<MpegCase> songsWithFrames() {
    std::vector<MpegCase> songs;
    std::copy_if(MPEG_CASES_frameCount.begin(), MPEG_CASES_frameCount.end(), std::back_inserter(songs),
                 [](const MpegCase& c) { return c.frameCount > 0; });
    return songs;
}

// Every song the decoder counts frames in plays, unless its stream changes to another one.
class SongWithFrames : public testing::TestWithParam<MpegCase> {};

TEST_P(SongWithFrames, IsTakenUnlessItsStreamChanges) {
    const MpegCase& c = GetParam();
    EXPECT_EQ(songFault(c.bytes.data(), c.bytes.size()), c.songFault);
}
INSTANTIATE_TEST_SUITE_P(Songs, SongWithFrames, testing::ValuesIn(songsWithFrames()), caseName);

}  // namespace
