// Comparing the sound a program played with an independent decode of the same song: mpg123's,
// made on the build machine by tests/albums.cmake. The two decoders round differently, so
// samples are compared within a few steps of the 16-bit scale.
#pragma once

#include <cstddef>
#include <string>

#include "captures.h"
#include "heardSoundLogic.h"

// mpg123's decode of `album`'s song n as the player should play it: the whole blocks that its
// decoder converts, every frame of them, nothing trimmed.
Pcm referenceDecode(const std::wstring& album, int song);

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
