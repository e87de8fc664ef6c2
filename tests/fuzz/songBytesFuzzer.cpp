// libFuzzer target over what the player reads of a song's bytes before any codec sees them: the
// frame search, the frame count, the song rule's walks, the PCM buffer's size and the block loop
// that fills it. Under AddressSanitizer and UndefinedBehaviorSanitizer any read or write out of
// bounds is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "blockLoopLogic.h"
#include "decoderSizingLogic.h"
#include "mpegFrameHeaderLogic.h"

namespace {

// Reads the song in blocks, as the memory stream does, and gives for each block and at the end a
// stretch of PCM whose length the song's own bytes choose, as a codec might.
class ByteCodec final : public BlockCodec {
public:
    ByteCodec(const std::uint8_t* song, std::size_t size) : song(song), size(size), output(8192, 0x5A) {}

    std::uint32_t readBlock() override {
        const std::size_t count = std::min<std::size_t>(MP3_BLOCK_SIZE, size - position);
        position += count;
        return static_cast<std::uint32_t>(count);
    }
    std::uint32_t convertBlock(std::uint32_t sourceBytes, const std::uint8_t*& pcm) override {
        if (sourceBytes == 0 || sourceBytes > MP3_BLOCK_SIZE) std::abort();  // only bytes read reach it
        pcm = output.data();
        return (song[position - 1] * 37u) % static_cast<std::uint32_t>(output.size());
    }
    std::uint32_t finish(const std::uint8_t*& pcm) override {
        pcm = output.data();
        return finishes++ < 3 && size > 0 ? static_cast<std::uint32_t>(output.size()) : 0;
    }

private:
    const std::uint8_t* song;
    std::size_t size;
    std::size_t position = 0;
    int finishes = 0;
    std::vector<std::uint8_t> output;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = findFirstFrame(data, size);
    const std::size_t frames = countFrames(data, size);
    const std::uint32_t capacity = pcmCapacity(data, size);
    if (!first) {
        if (frames != 0 || capacity != 0) std::abort();
        return 0;
    }
    if (first->offset + 4 > size) std::abort();
    (void)describe(*first);
    // Every frame counted starts at least four bytes after the one before.
    if (frames > size / 4 + 1) std::abort();
    const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * samplesPerFrame(*first) * 4;
    if (capacity != std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max())) std::abort();
    // No song asks for more than its bytes can decode to. The densest frames of MPEG audio give 96
    // bytes of PCM for each of theirs (MPEG-2 at 24000 Hz and 8 kbit/s: 24 bytes, 576 sample
    // frames), and the last frame may be cut short, one frame's PCM at most (1152 sample frames).
    if (capacity > 96 * static_cast<std::uint64_t>(size) + 1152 * 4) std::abort();

    // The song rule's walks stay within the bytes: a change it finds is a frame of them, at or
    // after the first, in another format than the player's.
    (void)firstFramesHoldTheirLength(data, size, *first, 5);
    if (const auto change = formatChange(data, size, *first))
        if (change->offset < first->offset || change->offset + 4 > size || isPlayableFormat(*change)) std::abort();

    // The block loop never writes past the buffer it is given.
    const std::uint32_t held = std::min<std::uint32_t>(capacity, 1 << 20);
    std::vector<std::uint8_t> pcm(held);
    ByteCodec codec(data, size);
    if (convertSong(codec, pcm.data(), held) > held) std::abort();
    return 0;
}
