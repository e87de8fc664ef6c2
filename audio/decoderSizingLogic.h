// How big a song's PCM is: sized once, from the duration the media reader reports, before any
// of it is decoded.
#pragma once

#include <cstdint>

constexpr std::uint32_t PCM_BYTES_PER_SECOND = 176400;  // 16-bit stereo at 44100 Hz

// The reader gives the duration in units of 100 ns, as an unsigned count.
double durationSecondsFromUnits(std::uint64_t durationInNano);

// trunc(176400 x seconds), low 32 bits; never rounded to the 4-byte sample frame.
std::uint32_t pcmSizeForDuration(double durationInSeconds);
