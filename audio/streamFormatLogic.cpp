/*
 * Swaps a PCM report for the format in the file's first MPEG frame header, and passes other
 * reports through without reading the file.
 */
#include "streamFormatLogic.h"

#include "mpegFrameHeaderLogic.h"

StreamFormat formatToCheck(const StreamFormat& reported, const std::uint8_t* file, std::size_t size) {
    if (reported.formatTag != FORMAT_TAG_PCM) return reported;
    const auto frame = findFirstFrame(file, size);
    if (!frame) return reported;
    StreamFormat format;
    format.formatTag = frame->layer == 3 ? FORMAT_TAG_MPEGLAYER3 : FORMAT_TAG_MPEG;
    format.samplesPerSec = static_cast<std::uint32_t>(frame->sampleRate);
    format.channels = static_cast<std::uint16_t>(frame->channels);
    return format;
}
