#include "blockLoopLogic.h"

#include <algorithm>
#include <cstring>

std::uint32_t convertSong(BlockCodec& codec, std::uint8_t* pcm, std::uint32_t capacity) {
    std::uint32_t written = 0;
    const auto append = [&](std::uint32_t produced, const std::uint8_t* output) {
        // Only a codec that gives more than the song's frames decode to could fill the buffer.
        const std::uint32_t kept = std::min(produced, capacity - written);
        if (kept > 0) std::memcpy(pcm + written, output, kept);
        written += kept;
    };
    for (;;) {
        const std::uint32_t read = codec.readBlock();
        if (read > 0) {
            const std::uint8_t* output = nullptr;
            const std::uint32_t produced = codec.convertBlock(read, output);
            append(produced, output);
        }
        if (read < MP3_BLOCK_SIZE) break;
    }
    // A codec gives at most its output block per conversion and keeps the rest for the next one;
    // a full buffer ends the asking, so a codec that never runs dry cannot hold the loop.
    while (written < capacity) {
        const std::uint8_t* output = nullptr;
        const std::uint32_t produced = codec.finish(output);
        if (produced == 0) break;
        append(produced, output);
    }
    return written;
}
