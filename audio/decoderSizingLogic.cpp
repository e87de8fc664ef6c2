#include "decoderSizingLogic.h"

double durationSecondsFromUnits(std::uint64_t durationInNano) {
    return static_cast<double>(durationInNano) / 10000000.0;
}

std::uint32_t pcmSizeForDuration(double durationInSeconds) {
    const double bytes = static_cast<double>(PCM_BYTES_PER_SECOND) * durationInSeconds;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(bytes));
}
