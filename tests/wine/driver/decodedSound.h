// Comparing the sound a program played with an independent decode of the same song: mpg123's,
// made on the build machine by tests/albums.cmake. The two decoders round differently, so
// samples are compared within a few steps of the 16-bit scale.
#pragma once

#include <cstddef>
#include <string>

#include "captures.h"

constexpr long BYTES_PER_FRAME = 4;        // 16-bit stereo
constexpr int DECODER_ROUNDING_STEPS = 2;  // largest difference between two faithful decoders

// mpg123's decode of `album`'s song n with nothing trimmed, as the ACM codec decodes it.
Pcm referenceDecode(const std::wstring& album, int song);
// The song's exact length in bytes of 16-bit stereo PCM: the gapless decode's size.
std::size_t exactSongBytes(const std::wstring& album, int song);

struct Alignment {
    bool found = false;
    long shiftFrames = 0;      // reference frame f is heard at capture frame f + shiftFrames
    long comparedFrames = 0;   // frames compared, up to the given end
    int largestDifference = 0; // over those frames, in steps of the 16-bit scale
};

// Finds where `reference` lies in `captured` and compares every frame before capture frame
// `endFrame` that both hold.
Alignment alignWithReference(const Pcm& captured, const Pcm& reference, long endFrame);

// One past the last frame of `captured` that is not silent; 0 for all silence.
long soundEndFrame(const Pcm& captured);

// The size of a file in bytes, 0 when there is none.
std::size_t fileSize(const std::wstring& path);
