#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "blockLoopLogic.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a song in blocks like the memory stream, and "converts" each block into `outputPerBlock`
// bytes that all carry the block's number, remembering what it was given.
class FakeCodec final : public BlockCodec {
public:
    FakeCodec(const Bytes& song, std::uint32_t outputPerBlock) : song(song), output(outputPerBlock) {}

    std::uint32_t readBlock() override {
        const std::size_t count = std::min<std::size_t>(MP3_BLOCK_SIZE, song.size() - position);
        block.assign(song.begin() + position, song.begin() + position + count);
        position += count;
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t convertBlock(const std::uint8_t*& pcm) override {
        EXPECT_EQ(block.size(), MP3_BLOCK_SIZE) << "only whole blocks reach the codec";
        converted.insert(converted.end(), block.begin(), block.end());
        std::fill(output.begin(), output.end(), static_cast<std::uint8_t>(++blocks));
        pcm = output.data();
        return static_cast<std::uint32_t>(output.size());
    }

    const Bytes& song;
    std::size_t position = 0;
    Bytes block;
    Bytes output;
    Bytes converted;  // every byte the codec was given, in order
    int blocks = 0;
};

Bytes songOf(std::size_t size) {
    Bytes song(size);
    std::iota(song.begin(), song.end(), std::uint8_t{7});
    return song;
}

struct LoopCase {
    const char* name;
    std::size_t songSize;
    int wholeBlocks;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class BlockLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(BlockLoop, ConvertsWholeBlocksOnlyAndLeavesTheTail) {
    const LoopCase& c = GetParam();
    const Bytes song = songOf(c.songSize);
    FakeCodec codec(song, 100);
    Bytes pcm(1000000, 0);

    const std::uint32_t written = convertWholeBlocks(codec, pcm.data(), static_cast<std::uint32_t>(pcm.size()));

    EXPECT_EQ(codec.blocks, c.wholeBlocks);
    EXPECT_EQ(codec.converted, Bytes(song.begin(), song.begin() + c.wholeBlocks * MP3_BLOCK_SIZE));
    EXPECT_EQ(written, c.wholeBlocks * 100u);
    for (int n = 0; n < c.wholeBlocks; ++n) EXPECT_EQ(pcm[n * 100 + 99], n + 1) << "block " << n + 1 << " in its place";
    EXPECT_TRUE(std::all_of(pcm.begin() + written, pcm.end(), [](std::uint8_t b) { return b == 0; }))
        << "where decoding did not reach, the buffer keeps its zeros";
}

INSTANTIATE_TEST_SUITE_P(SongSizes, BlockLoop, testing::Values(
    LoopCase{"wholeMultiple", 3 * MP3_BLOCK_SIZE, 3},
    LoopCase{"tailOfOneByte", 3 * MP3_BLOCK_SIZE + 1, 3},
    LoopCase{"tailOf128Bytes", 3 * MP3_BLOCK_SIZE + 128, 3},
    LoopCase{"tailOf521Bytes", 3 * MP3_BLOCK_SIZE + 521, 3},
    LoopCase{"exactlyOneBlock", MP3_BLOCK_SIZE, 1},
    LoopCase{"underOneBlock", 521, 0},
    LoopCase{"oneByte", 1, 0},
    LoopCase{"empty", 0, 0}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(BlockLoop, DropsPcmBeyondTheBufferAndReadsToTheEnd) {
    const Bytes song = songOf(10 * MP3_BLOCK_SIZE + 17);
    FakeCodec codec(song, 1152 * 4);
    const std::uint32_t pcmSize = 3 * 1152 * 4 + 1001;  // odd, and ends inside the fourth block's PCM
    Bytes pcm(pcmSize + 64, 0xEE);                      // a guard after the buffer

    EXPECT_EQ(convertWholeBlocks(codec, pcm.data(), pcmSize), pcmSize);

    EXPECT_EQ(codec.blocks, 10) << "the loop still runs to the last whole block";
    EXPECT_EQ(pcm[pcmSize - 1], 4) << "the fourth block fills the buffer to its last byte";
    EXPECT_TRUE(std::all_of(pcm.begin() + pcmSize, pcm.end(), [](std::uint8_t b) { return b == 0xEE; }))
        << "nothing is written past pcmSize";
}

TEST(BlockLoop, ZeroSizedBufferTakesNothing) {
    const Bytes song = songOf(2 * MP3_BLOCK_SIZE);
    FakeCodec codec(song, 50);
    Bytes guard(8, 0xEE);
    EXPECT_EQ(convertWholeBlocks(codec, guard.data(), 0), 0u);
    EXPECT_EQ(guard, Bytes(8, 0xEE));
}

}  // namespace
