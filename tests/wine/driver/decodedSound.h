// Comparing the sound a program played with an independent decode of the same song: mpg123's,
// made on the build machine by tests/albums.cmake. The two decoders round differently, so
// samples are compared within a few steps of the 16-bit scale.
#pragma once

#include <cstddef>
#include <string>

#include "captures.h"

constexpr int DECODER_ROUNDING_STEPS = 2;  // largest difference between two faithful decoders

// mpg123's decode of `album`'s song n as the player should play it: the whole blocks that its
// decoder converts, every frame of them, nothing trimmed.
Pcm referenceDecode(const std::wstring& album, int song);

// What was heard against the reference, sample frame by sample frame from the first, with
// nothing shifted.
struct HeardComparison {
    long referenceFrames = 0;
    long matchingFrames = 0;    // from the first frame up to the first that differs from the reference
    int largestDifference = 0;  // over the frames both hold, in steps of the 16-bit scale
    long soundAfterEnd = 0;     // frames heard past the reference's end that are not silent
    bool whole() const { return matchingFrames == referenceFrames && soundAfterEnd == 0; }
};
HeardComparison compareWithReference(const Pcm& captured, const Pcm& reference);

struct Alignment {
    bool found = false;
    long shiftFrames = 0;      // reference frame f is heard at capture frame f + shiftFrames
    long comparedFrames = 0;   // frames compared, up to the given end
    int largestDifference = 0; // over those frames, in steps of the 16-bit scale
};

// Finds where `reference` lies in `captured` and compares every frame before capture frame
// `endFrame` that both hold.
Alignment alignWithReference(const Pcm& captured, const Pcm& reference, long endFrame);

// The size of a file in bytes, 0 when there is none.
std::size_t fileSize(const std::wstring& path);
