#include "blockLoopLogic.h"

#include <algorithm>
#include <cstring>

std::uint32_t convertWholeBlocks(BlockCodec& codec, std::uint8_t* pcm, std::uint32_t pcmSize) {
    std::uint32_t written = 0;
    while (codec.readBlock() == MP3_BLOCK_SIZE) {
        const std::uint8_t* output = nullptr;
        const std::uint32_t produced = codec.convertBlock(output);
        // The codec may give more than the duration promised; what does not fit is dropped.
        const std::uint32_t kept = std::min(produced, pcmSize - written);
        if (kept > 0) std::memcpy(pcm + written, output, kept);
        written += kept;
    }
    return written;
}
