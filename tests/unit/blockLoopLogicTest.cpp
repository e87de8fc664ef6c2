#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "blockLoopLogic.h"
#include "decoderSizingLogic.h"
#include "mpegFixtures.h"

namespace {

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

// A codec that, like the MP3 codec, gives one frame's PCM (1152 sample frames) for each frame
// once all of its bytes have come, and holds nothing back.
class FrameCodec final : public BlockCodec {
public:
    FrameCodec(const Bytes& song, std::vector<std::size_t> frameEnds) : song(song), frameEnds(std::move(frameEnds)) {}

    std::uint32_t readBlock() override {
        const std::size_t count = std::min<std::size_t>(MP3_BLOCK_SIZE, song.size() - fed);
        fed += count;
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t convertBlock(const std::uint8_t*& pcm) override {
        output.clear();
        for (; next < frameEnds.size() && frameEnds[next] <= fed; ++next)
            output.insert(output.end(), PCM_BYTES_PER_MPEG_FRAME, static_cast<std::uint8_t>(next + 1));
        given += output.size();
        pcm = output.data();
        return static_cast<std::uint32_t>(output.size());
    }

    const Bytes& song;
    std::vector<std::size_t> frameEnds;
    std::size_t fed = 0, next = 0, given = 0;
    Bytes output;
};

struct FramedSong {
    Bytes bytes;
    std::vector<std::size_t> frameEnds;
};

// A song of MPEG-1 Layer III frames at 44100 Hz of the given bitrates (kbit/s), repeated, between
// `lead` and `tail`.
FramedSong framedSong(Bytes lead, std::initializer_list<int> bitrates, int times, const Bytes& tail = {}) {
    static const std::pair<int, std::uint8_t> headers[] = {{32, 0x10}, {128, 0x90}, {192, 0xB0}, {320, 0xE0}};
    FramedSong song{std::move(lead), {}};
    for (int t = 0; t < times; ++t)
        for (int kbps : bitrates) {
            const auto header = std::find_if(std::begin(headers), std::end(headers),
                                             [&](const auto& h) { return h.first == kbps; });
            song.bytes = song.bytes + frames({0xFF, 0xFB, header->second, 0x00}, 144000 * kbps / 44100, 1);
            song.frameEnds.push_back(song.bytes.size());
        }
    song.bytes = song.bytes + tail;
    return song;
}

struct WholeSongCase {
    const char* name;
    FramedSong song;
    double durationInSeconds;  // as the reader reports it
};

void PrintTo(const WholeSongCase& c, std::ostream* os) { *os << c.name; }

class WholeSong : public testing::TestWithParam<WholeSongCase> {};

// Everything the codec gives reaches the buffer sized for it, however short the duration.
TEST_P(WholeSong, AllTheCodecGivesFitsTheBufferSizedForIt) {
    const WholeSongCase& c = GetParam();
    const std::uint32_t capacity = pcmCapacity(c.durationInSeconds, c.song.bytes.data(), c.song.bytes.size());
    Bytes pcm(capacity + 64, 0xEE);  // a guard after the buffer
    FrameCodec codec(c.song.bytes, c.song.frameEnds);

    const std::uint32_t written = convertWholeBlocks(codec, pcm.data(), capacity);

    const std::size_t wholeBlockBytes = c.song.bytes.size() / MP3_BLOCK_SIZE * MP3_BLOCK_SIZE;
    const auto decodable = std::count_if(c.song.frameEnds.begin(), c.song.frameEnds.end(),
                                         [&](std::size_t end) { return end <= wholeBlockBytes; });
    EXPECT_EQ(codec.given, decodable * PCM_BYTES_PER_MPEG_FRAME) << "every frame of the whole blocks was decoded";
    EXPECT_EQ(written, codec.given) << "nothing the codec gave was dropped";
    for (long frame = 0; frame < decodable; ++frame)
        EXPECT_EQ(pcm[frame * PCM_BYTES_PER_MPEG_FRAME], frame + 1) << "frame " << frame + 1 << " in its place";
    EXPECT_TRUE(std::all_of(pcm.begin() + capacity, pcm.end(), [](std::uint8_t b) { return b == 0xEE; }))
        << "nothing is written past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Songs, WholeSong, testing::Values(
    // The reader's gapless duration leaves out the tag frame and 2257 sample frames of delay and
    // padding: 3 of these 120 frames.
    WholeSongCase{"cbrWithTheGaplessDuration", framedSong({}, {128}, 120), 117 * 1152 / 44100.0},
    WholeSongCase{"vbrWithAnEstimateThatRunsShort", framedSong({}, {32, 320, 192, 32, 32}, 30), 1.0},
    WholeSongCase{"vbrWithAnEstimateThatRunsLong", framedSong({}, {32, 320, 192}, 30), 10.0},
    WholeSongCase{"afterALargeCoverPicture", framedSong(id3v2(500 * 1024), {128}, 50), 1.0},
    WholeSongCase{"afterZerosAndBeforeAnId3v1Tag",
                  framedSong(Bytes(700, 0), {128}, 40, Bytes{'T', 'A', 'G'} + Bytes(125, 0x20)), 0.5}),
    [](const testing::TestParamInfo<WholeSongCase>& info) { return std::string(info.param.name); });

TEST(BlockLoop, ZeroSizedBufferTakesNothing) {
    const Bytes song = songOf(2 * MP3_BLOCK_SIZE);
    FakeCodec codec(song, 50);
    Bytes guard(8, 0xEE);
    EXPECT_EQ(convertWholeBlocks(codec, guard.data(), 0), 0u);
    EXPECT_EQ(guard, Bytes(8, 0xEE));
}

}  // namespace
