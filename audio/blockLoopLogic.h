// The decoder's block loop, apart from the codec that does the work: the song's bytes go in block
// by block, and what each gives out is appended to the song's PCM, never beyond its end.
#pragma once

#include <cstdint>

constexpr std::uint32_t MP3_BLOCK_SIZE = 522;

class BlockCodec {
public:
    // Reads the next encoded block; the number of bytes read, MP3_BLOCK_SIZE but at the song's end.
    virtual std::uint32_t readBlock() = 0;
    // Converts the first `sourceBytes` bytes of the block just read; sets `output` to its PCM and
    // returns how many bytes that is.
    virtual std::uint32_t convertBlock(std::uint32_t sourceBytes, const std::uint8_t*& output) = 0;
    // Asks for what the codec still holds once the song has all gone in, as convertBlock gives it;
    // 0 when it holds nothing more.
    virtual std::uint32_t finish(const std::uint8_t*& output) = 0;

protected:
    ~BlockCodec() = default;
};

// Converts the whole song: every whole block, then the last partial one (the song's bytes only),
// then what the codec still holds, until it gives nothing more. Returns the bytes written to
// `pcm`, which holds `capacity` bytes: a buffer sized by pcmCapacity holds all the codec gives,
// and nothing is ever written past it.
std::uint32_t convertSong(BlockCodec& codec, std::uint8_t* pcm, std::uint32_t capacity);
