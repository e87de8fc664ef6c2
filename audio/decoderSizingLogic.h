// How big a song's PCM buffer is: sized once, before any of the song is decoded, to hold all
// the codec will give for it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint32_t PCM_BYTES_PER_SECOND = 176400;  // 16-bit stereo at 44100 Hz
// An MPEG-1 Layer III frame decodes to 1152 sample frames, 4 bytes each in 16-bit stereo.
constexpr std::uint32_t PCM_BYTES_PER_MPEG_FRAME = 1152 * 4;

// The reader gives the duration in units of 100 ns, as an unsigned count.
double durationSecondsFromUnits(std::uint64_t durationInNano);

// trunc(176400 x seconds), low 32 bits; never rounded to the 4-byte sample frame.
std::uint32_t pcmSizeForDuration(double durationInSeconds);

// The PCM buffer for a song: the larger of its duration's size and what the MPEG-1 Layer III
// frames of its whole blocks decode to. The codec decodes every frame it is given, the tag frame and the encoder's
// delay and padding included, which the reader's duration leaves out; and where the file says
// nothing of its length, the reader's duration is an estimate that may run short.
std::uint32_t pcmCapacity(double durationInSeconds, const std::uint8_t* song, std::size_t songSize);
