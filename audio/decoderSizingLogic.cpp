/*
 * Bounds a song's PCM size from its frame headers and converts durations to seconds.
 */
#include "decoderSizingLogic.h"

#include <algorithm>
#include <limits>

#include "mpegFrameHeaderLogic.h"

double durationSecondsFromUnits(std::uint64_t durationInNano) {
    // 2,150,000,000 units give 215.0 seconds.
    return static_cast<double>(durationInNano) / 10000000.0;
}

std::uint32_t pcmCapacity(const std::uint8_t* song, std::size_t songSize) {
    const auto first = findFirstFrame(song, songSize);
    if (!first) return 0;
    constexpr std::uint64_t BYTES_PER_SAMPLE_FRAME = 4;
    // Widened before multiplying, so a huge product is clamped below, not wrapped; 1000 frames of
    // 1152 samples give 4,608,000 bytes.
    const std::uint64_t bytes = static_cast<std::uint64_t>(countFrames(song, songSize, *first)) *
                                samplesPerFrame(*first) * BYTES_PER_SAMPLE_FRAME;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}
