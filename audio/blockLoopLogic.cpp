#include "blockLoopLogic.h"

#include <algorithm>
#include <cstring>

std::uint32_t convertWholeBlocks(BlockCodec& codec, std::uint8_t* pcm, std::uint32_t capacity) {
    std::uint32_t written = 0;
    while (codec.readBlock() == MP3_BLOCK_SIZE) {
        const std::uint8_t* output = nullptr;
        const std::uint32_t produced = codec.convertBlock(output);
        // Only a codec that gives more than the song's frames decode to could fill the buffer.
        const std::uint32_t kept = std::min(produced, capacity - written);
        if (kept > 0) std::memcpy(pcm + written, output, kept);
        written += kept;
    }
    return written;
}
