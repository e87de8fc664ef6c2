#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "blockLoopLogic.h"
#include "decoderSizingLogic.h"
#include "mpegFixtures.h"

namespace {

// Reads a song in blocks like the memory stream, and "converts" each block into `outputPerBlock`
// bytes that all carry the block's number, remembering what it was given. When the song has all
// gone in, it still holds `held` bytes (carrying 0xAB), which it gives `perFinish` at a time.
class FakeCodec final : public BlockCodec {
public:
    FakeCodec(const Bytes& song, std::uint32_t outputPerBlock, std::uint32_t held = 0, std::uint32_t perFinish = 1)
        : song(song), output(outputPerBlock), held(held), perFinish(perFinish) {}

    std::uint32_t readBlock() override {
        const std::size_t count = std::min<std::size_t>(MP3_BLOCK_SIZE, song.size() - position);
        block.assign(song.begin() + position, song.begin() + position + count);
        position += count;
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t convertBlock(std::uint32_t sourceBytes, const std::uint8_t*& pcm) override {
        EXPECT_LE(sourceBytes, block.size()) << "only the bytes read reach the codec";
        EXPECT_EQ(finishes, 0) << "no block after the end";
        converted.insert(converted.end(), block.begin(), block.begin() + sourceBytes);
        std::fill(output.begin(), output.end(), static_cast<std::uint8_t>(++blocks));
        pcm = output.data();
        return static_cast<std::uint32_t>(output.size());
    }

    std::uint32_t finish(const std::uint8_t*& pcm) override {
        ++finishes;
        const std::uint32_t given = std::min(held, perFinish);
        held -= given;
        rest.assign(given, 0xAB);
        pcm = rest.data();
        return given;
    }

    const Bytes& song;
    std::size_t position = 0;
    Bytes block;
    Bytes output;
    Bytes rest;
    std::uint32_t held, perFinish;
    Bytes converted;  // every byte the codec was given, in order
    int blocks = 0;
    int finishes = 0;
};

Bytes songOf(std::size_t size) {
    Bytes song(size);
    std::iota(song.begin(), song.end(), std::uint8_t{7});
    return song;
}

struct LoopCase {
    const char* name;
    std::size_t songSize;
    int conversions;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class BlockLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(BlockLoop, ConvertsEveryByteOfTheSongOnceAndThenWhatTheCodecHolds) {
    const LoopCase& c = GetParam();
    const Bytes song = songOf(c.songSize);
    FakeCodec codec(song, 100, 250, 100);
    Bytes pcm(1000000, 0);

    const std::uint32_t written = convertSong(codec, pcm.data(), static_cast<std::uint32_t>(pcm.size()));

    EXPECT_EQ(codec.blocks, c.conversions);
    EXPECT_EQ(codec.converted, song) << "every byte of the song, in order, and nothing else";
    EXPECT_EQ(codec.finishes, 4) << "asked until it gave nothing: 100, 100, 50, 0";
    EXPECT_EQ(written, c.conversions * 100u + 250u);
    for (int n = 0; n < c.conversions; ++n) EXPECT_EQ(pcm[n * 100 + 99], n + 1) << "block " << n + 1 << " in its place";
    EXPECT_TRUE(std::all_of(pcm.begin() + c.conversions * 100, pcm.begin() + written, [](std::uint8_t b) { return b == 0xAB; }))
        << "what the codec held comes after the last block";
    EXPECT_TRUE(std::all_of(pcm.begin() + written, pcm.end(), [](std::uint8_t b) { return b == 0; }))
        << "where decoding did not reach, the buffer keeps its zeros";
}

INSTANTIATE_TEST_SUITE_P(SongSizes, BlockLoop, testing::Values(
    LoopCase{"wholeMultiple", 3 * MP3_BLOCK_SIZE, 3},
    LoopCase{"tailOfOneByte", 3 * MP3_BLOCK_SIZE + 1, 4},
    LoopCase{"tailOf128Bytes", 3 * MP3_BLOCK_SIZE + 128, 4},
    LoopCase{"tailOf521Bytes", 3 * MP3_BLOCK_SIZE + 521, 4},
    LoopCase{"exactlyOneBlock", MP3_BLOCK_SIZE, 1},
    LoopCase{"underOneBlock", 418, 1},
    LoopCase{"oneByte", 1, 1},
    LoopCase{"empty", 0, 0}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(BlockLoop, DropsPcmBeyondTheBufferAndReadsToTheEnd) {
    const Bytes song = songOf(10 * MP3_BLOCK_SIZE + 17);
    FakeCodec codec(song, 1152 * 4);
    const std::uint32_t pcmSize = 3 * 1152 * 4 + 1001;  // odd, and ends inside the fourth block's PCM
    Bytes pcm(pcmSize + 64, 0xEE);                      // a guard after the buffer

    EXPECT_EQ(convertSong(codec, pcm.data(), pcmSize), pcmSize);

    EXPECT_EQ(codec.blocks, 11) << "the loop still runs to the song's last byte";
    EXPECT_EQ(pcm[pcmSize - 1], 4) << "the fourth block fills the buffer to its last byte";
    EXPECT_TRUE(std::all_of(pcm.begin() + pcmSize, pcm.end(), [](std::uint8_t b) { return b == 0xEE; }))
        << "nothing is written past pcmSize";
}

// A codec that never runs dry cannot hold the loop: a full buffer ends the asking.
TEST(BlockLoop, StopsAskingOnceTheBufferIsFull) {
    const Bytes song = songOf(2 * MP3_BLOCK_SIZE);
    FakeCodec codec(song, 100, 0xFFFFFFFFu, 1000);
    Bytes pcm(200 + 5000 + 64, 0xEE);

    EXPECT_EQ(convertSong(codec, pcm.data(), 5200), 5200u);
    EXPECT_EQ(codec.finishes, 5);
    EXPECT_EQ(pcm[5199], 0xAB);
    EXPECT_EQ(pcm[5200], 0xEE);
}

// A codec that, like the MP3 codec, decodes each frame to 1152 sample frames once all of its
// bytes have come, and gives at most `outputBlock` bytes per conversion, holding the rest for the
// next one.
class FrameCodec final : public BlockCodec {
public:
    FrameCodec(const Bytes& song, std::vector<std::size_t> frameEnds, std::size_t outputBlock)
        : song(song), frameEnds(std::move(frameEnds)), outputBlock(outputBlock) {}

    std::uint32_t readBlock() override {
        read = std::min<std::size_t>(MP3_BLOCK_SIZE, song.size() - fed);
        return static_cast<std::uint32_t>(read);
    }

    std::uint32_t convertBlock(std::uint32_t sourceBytes, const std::uint8_t*& pcm) override {
        fed += sourceBytes;
        for (; next < frameEnds.size() && frameEnds[next] <= fed; ++next)
            decoded.insert(decoded.end(), PCM_BYTES_PER_MPEG_FRAME, static_cast<std::uint8_t>(next + 1));
        return give(pcm);
    }

    std::uint32_t finish(const std::uint8_t*& pcm) override { return give(pcm); }

    const Bytes& song;
    std::vector<std::size_t> frameEnds;
    std::size_t outputBlock;
    std::size_t read = 0, fed = 0, next = 0, given = 0;
    Bytes decoded;  // decoded, not yet given
    Bytes output;

private:
    std::uint32_t give(const std::uint8_t*& pcm) {
        const std::size_t count = std::min(outputBlock, decoded.size());
        output.assign(decoded.begin(), decoded.begin() + count);
        decoded.erase(decoded.begin(), decoded.begin() + count);
        given += count;
        pcm = output.data();
        return static_cast<std::uint32_t>(count);
    }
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
};

void PrintTo(const WholeSongCase& c, std::ostream* os) { *os << c.name; }

class WholeSong : public testing::TestWithParam<WholeSongCase> {};

// Every frame of the song reaches the buffer sized for it, to the last, even where the codec's
// output block is smaller than what a block of the song decodes to.
TEST_P(WholeSong, EveryFrameTheCodecGivesFitsTheBufferSizedForIt) {
    const WholeSongCase& c = GetParam();
    const std::uint32_t capacity = pcmCapacity(c.song.bytes.data(), c.song.bytes.size());
    Bytes pcm(capacity + 64, 0xEE);  // a guard after the buffer
    // The ACM's output block for one 522-byte block: two frames' PCM.
    FrameCodec codec(c.song.bytes, c.song.frameEnds, 2 * PCM_BYTES_PER_MPEG_FRAME);

    const std::uint32_t written = convertSong(codec, pcm.data(), capacity);

    EXPECT_EQ(codec.given, c.song.frameEnds.size() * PCM_BYTES_PER_MPEG_FRAME) << "every frame was decoded";
    EXPECT_EQ(written, codec.given) << "nothing the codec gave was dropped";
    EXPECT_EQ(capacity, written) << "the buffer is no larger than the frames";
    for (std::size_t frame = 0; frame < c.song.frameEnds.size(); ++frame)
        EXPECT_EQ(pcm[frame * PCM_BYTES_PER_MPEG_FRAME], static_cast<std::uint8_t>(frame + 1)) << "frame " << frame + 1 << " in its place";
    EXPECT_TRUE(std::all_of(pcm.begin() + capacity, pcm.end(), [](std::uint8_t b) { return b == 0xEE; }))
        << "nothing is written past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Songs, WholeSong, testing::Values(
    WholeSongCase{"cbr", framedSong({}, {128}, 120)},
    WholeSongCase{"cbrOfAWholeNumberOfBlocks", framedSong({}, {128}, 9, Bytes(9 * MP3_BLOCK_SIZE - 9 * 417, 0))},
    // 32 kbit/s frames: five in a block, more than the codec's output block holds.
    WholeSongCase{"vbrWithLowBitrates", framedSong({}, {32, 320, 192, 32, 32}, 30)},
    WholeSongCase{"afterALargeCoverPicture", framedSong(id3v2(500 * 1024), {128}, 50)},
    WholeSongCase{"underOneBlock", framedSong({}, {32}, 4)},
    WholeSongCase{"afterZerosAndBeforeAnId3v1Tag",
                  framedSong(Bytes(700, 0), {128}, 40, Bytes{'T', 'A', 'G'} + Bytes(125, 0x20))}),
    [](const testing::TestParamInfo<WholeSongCase>& info) { return std::string(info.param.name); });

TEST(BlockLoop, ZeroSizedBufferTakesNothing) {
    const Bytes song = songOf(2 * MP3_BLOCK_SIZE);
    FakeCodec codec(song, 50);
    Bytes guard(8, 0xEE);
    EXPECT_EQ(convertSong(codec, guard.data(), 0), 0u);
    EXPECT_EQ(guard, Bytes(8, 0xEE));
}

}  // namespace
