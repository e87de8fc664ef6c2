#include "decoderSizingLogic.h"

#include <algorithm>
#include <limits>

#include "blockLoopLogic.h"
#include "mpegFrameHeaderLogic.h"

double durationSecondsFromUnits(std::uint64_t durationInNano) {
    return static_cast<double>(durationInNano) / 10000000.0;
}

std::uint32_t pcmSizeForDuration(double durationInSeconds) {
    const double bytes = static_cast<double>(PCM_BYTES_PER_SECOND) * durationInSeconds;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(bytes));
}

std::uint32_t pcmCapacity(double durationInSeconds, const std::uint8_t* song, std::size_t songSize) {
    // Only the whole blocks reach the codec. Frames of another kind hold another number of
    // samples, and the codec is not opened for them: their song is sized by its duration alone.
    const std::size_t converted = songSize - songSize % MP3_BLOCK_SIZE;
    const auto first = findFirstFrame(song, converted);
    const bool mpeg1Layer3 = first && first->versionTimesTen == 10 && first->layer == 3;
    const std::uint64_t frames = mpeg1Layer3 ? countFrames(song, converted, *first) : 0;
    const std::uint64_t framesBytes = std::min<std::uint64_t>(frames * PCM_BYTES_PER_MPEG_FRAME,
                                                              std::numeric_limits<std::uint32_t>::max());
    return std::max(pcmSizeForDuration(durationInSeconds), static_cast<std::uint32_t>(framesBytes));
}
