// The decoder's block loop, apart from the codec that does the work: whole blocks of encoded
// bytes go in, and what each gives out is appended to the song's PCM, never beyond its end.
#pragma once

#include <cstdint>

constexpr std::uint32_t MP3_BLOCK_SIZE = 522;

class BlockCodec {
public:
    // Reads the next encoded block; the number of bytes read.
    virtual std::uint32_t readBlock() = 0;
    // Converts the block just read; sets `output` to its PCM and returns how many bytes that is.
    virtual std::uint32_t convertBlock(const std::uint8_t*& output) = 0;

protected:
    ~BlockCodec() = default;
};

// Converts block after block until a read gives less than a whole block, so a tail of 1 to 521
// bytes is never converted. Returns the bytes written to `pcm`, which holds `capacity` bytes: a
// buffer sized by pcmCapacity holds all the codec gives, and nothing is ever written past it.
std::uint32_t convertWholeBlocks(BlockCodec& codec, std::uint8_t* pcm, std::uint32_t capacity);
