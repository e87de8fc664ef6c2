// Comparing the sound a program played with an independent decode of the same song: mpg123's,
// made on the build machine by tests/albums.cmake. The two decoders round differently, so
// samples are compared within a few steps of the 16-bit scale.
#pragma once

#include <cstddef>
#include <string>

#include "captures.h"
#include "heardSoundLogic.h"

// mpg123's decode of `album`'s song n as the player should play it: the whole song, every frame
// of it, nothing trimmed.
Pcm referenceDecode(const std::wstring& album, int song);

// Whether `reference` lies in `captured`: a stretch well inside the song matches, within the
// decoders' rounding, somewhere within a few thousand frames of where the reference has it.
bool holdsReference(const Pcm& captured, const Pcm& reference);

// The size of a file in bytes, 0 when there is none.
std::size_t fileSize(const std::wstring& path);
