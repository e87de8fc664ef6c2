// The format the decoder checks a song against. Windows' media reader reports the file's MP3
// format; Wine's reports the PCM it decodes to. Where the report is PCM, the file's first MPEG
// audio frame header stands in for it, so the same checks hold on both.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t FORMAT_TAG_PCM = 0x0001;
constexpr std::uint16_t FORMAT_TAG_MPEG = 0x0050;        // MPEG Layer I or II
constexpr std::uint16_t FORMAT_TAG_MPEGLAYER3 = 0x0055;

struct StreamFormat {
    std::uint16_t formatTag = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint16_t channels = 0;
};

// `reported` unless it is PCM and the file has a frame header to read instead.
StreamFormat formatToCheck(const StreamFormat& reported, const std::uint8_t* file, std::size_t size);
