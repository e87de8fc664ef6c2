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

// The PCM buffer for a song: what its frames decode to, at most 4 bytes (16-bit stereo) per
// sample, counted in the whole song as the codec is given it. The codec decodes every frame, the
// tag frame and the encoder's delay and padding included; it can give no more than the frames
// hold, whatever the song claims of its length (a tag frame may claim any number of frames).
// Each frame counted takes bytes of the song, so a song asks for no more than its bytes would
// decode to at the lowest bitrate: at most 96 bytes of PCM a byte (MPEG-2 at 8 kbit/s), about 44
// for the songs the player plays. 0 when the song holds no frame; at most the largest 32-bit size.
std::uint32_t pcmCapacity(const std::uint8_t* song, std::size_t songSize);
