#include "mpegFrameHeaderLogic.h"

namespace {

constexpr int bitrateTable[2][3][15] = {
    {   // MPEG-1: layer I, II, III
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    },
    {   // MPEG-2 and 2.5: layer I, II, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    },
};

constexpr int sampleRateTable[3] = {44100, 48000, 32000};

std::size_t frameLength(const MpegAudioFormat& f, int bitrateKbps, bool padded) {
    const long bitsPerSecond = bitrateKbps * 1000L;
    if (f.layer == 1) return (12 * bitsPerSecond / f.sampleRate + padded) * 4;
    if (f.layer == 3 && f.versionTimesTen != 10)  // MPEG-2 and 2.5 Layer III frames hold half the samples
        return 72 * bitsPerSecond / f.sampleRate + padded;
    return 144 * bitsPerSecond / f.sampleRate + padded;
}

struct FrameHeader {
    MpegAudioFormat format;
    std::size_t length = 0;  // bytes of the whole frame; 0 for free format
};

std::optional<FrameHeader> parseHeader(const std::uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (h[1] >> 3) & 3;
    const int layerBits = (h[1] >> 1) & 3;
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    FrameHeader header;
    MpegAudioFormat& f = header.format;
    f.versionTimesTen = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    f.layer = 4 - layerBits;
    f.sampleRate = sampleRateTable[rateIndex] / (versionBits == 3 ? 1 : versionBits == 2 ? 2 : 4);
    f.channels = (h[3] >> 6) == 3 ? 1 : 2;
    f.bitrateKbps = bitrateTable[versionBits == 3 ? 0 : 1][f.layer - 1][bitrateIndex];

    if (f.bitrateKbps == 0) return header;  // free format: the header tells no length, padded or not
    header.length = frameLength(f, f.bitrateKbps, (h[2] >> 1) & 1);
    return header;
}

bool sameStream(const MpegAudioFormat& a, const MpegAudioFormat& b) {
    return a.versionTimesTen == b.versionTimesTen && a.layer == b.layer &&
           a.sampleRate == b.sampleRate;
}

// No frame of a stream is shorter than an unpadded one at its format's lowest bitrate. Free
// format is for a bitrate the table lacks, in practice above its highest, and holds to that too.
std::size_t shortestFrame(const MpegAudioFormat& format) {
    return frameLength(format, bitrateTable[format.versionTimesTen == 10 ? 0 : 1][format.layer - 1][1], false);
}

// A free-format frame states no length: it runs to the next header of its stream, as a decoder
// finds it, but never nearer than the shortest frame, so that sync-like bytes within it do not
// each count as a frame; with no header after it, to the end of the bytes.
std::size_t freeFormatLength(const std::uint8_t* bytes, std::size_t size, std::size_t at,
                             const MpegAudioFormat& format) {
    for (std::size_t next = at + shortestFrame(format); next + 4 <= size; ++next) {
        const auto header = parseHeader(bytes + next);
        if (header && sameStream(header->format, format)) return next - at;
    }
    return size - at;
}

// The first frame header at or after `from`. A candidate counts only when the frame after it,
// if it lies within the bytes, starts with a matching header.
std::optional<MpegAudioFormat> findFrameFrom(const std::uint8_t* bytes, std::size_t size, std::size_t from) {
    for (std::size_t at = from; at + 4 <= size; ++at) {
        const auto header = parseHeader(bytes + at);
        if (!header) continue;
        const std::size_t next = at + header->length;
        if (header->length != 0 && next + 4 <= size) {
            const auto following = parseHeader(bytes + next);
            if (!following || !sameStream(header->format, following->format)) continue;
        }
        MpegAudioFormat format = header->format;
        format.offset = at;
        return format;
    }
    return std::nullopt;
}

}  // namespace

std::size_t id3v2TagSize(const std::uint8_t* bytes, std::size_t size) {
    if (size < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return 0;
    for (int i = 6; i < 10; ++i)
        if (bytes[i] & 0x80) return 0;  // not a synchsafe size, so not a tag header
    const std::size_t body = (std::size_t(bytes[6]) << 21) | (std::size_t(bytes[7]) << 14) |
                             (std::size_t(bytes[8]) << 7) | std::size_t(bytes[9]);
    const bool hasFooter = bytes[5] & 0x10;
    return 10 + body + (hasFooter ? 10 : 0);
}

std::optional<MpegAudioFormat> findFirstFrame(const std::uint8_t* bytes, std::size_t size) {
    return findFrameFrom(bytes, size, id3v2TagSize(bytes, size));
}

std::size_t countFrames(const std::uint8_t* bytes, std::size_t size) {
    const auto first = findFirstFrame(bytes, size);
    return first ? countFrames(bytes, size, *first) : 0;
}

std::size_t countFrames(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first) {
    std::size_t count = 0;
    std::size_t at = first.offset;
    while (at + 4 <= size) {
        const auto header = parseHeader(bytes + at);
        if (header && sameStream(header->format, first)) {
            ++count;
            at += header->length != 0 ? header->length : freeFormatLength(bytes, size, at, header->format);
            continue;
        }
        // Not a frame of the song where one should start: go on from the next one, as a decoder
        // that lost sync does.
        const auto next = findFrameFrom(bytes, size, at + 1);
        if (!next) break;
        at = next->offset;
    }
    return count;
}

bool firstFramesHoldTheirLength(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first,
                                int frames) {
    std::size_t at = first.offset;
    for (int n = 0; n < frames; ++n) {
        const auto header = parseHeader(bytes + at);
        if (!header || header->length == 0) return true;
        const std::size_t end = at + header->length;
        if (end + 4 > size) return true;
        const auto next = parseHeader(bytes + end);
        if (!next || !sameStream(next->format, first)) {
            const auto inside = findFrameFrom(bytes, size, at + 1);
            return !(inside && inside->offset < end && sameStream(*inside, first));
        }
        at = end;
    }
    return true;
}

namespace {

// Whether a frame ends within the bytes, before the header of the next (findFrameFrom checked it).
bool isFollowed(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& frame) {
    const std::size_t length = parseHeader(bytes + frame.offset)->length;
    return length != 0 && frame.offset + length + 4 <= size;
}

}  // namespace

std::optional<MpegAudioFormat> formatChange(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first) {
    std::size_t at = first.offset;
    while (at + 4 <= size) {
        auto header = parseHeader(bytes + at);
        std::optional<MpegAudioFormat> frame;
        if (header && sameStream(header->format, first)) {
            header->format.offset = at;
            if (!isPlayableFormat(header->format)) return header->format;
            if (header->length != 0) {
                at += header->length;
                continue;
            }
            frame = findFrameFrom(bytes, size, at + 4);  // free format: it ends where the next starts
        } else {
            frame = findFrameFrom(bytes, size, at);
        }
        if (!frame) return std::nullopt;
        if (!isPlayableFormat(*frame)) return isFollowed(bytes, size, *frame) ? frame : std::nullopt;
        at = frame->offset;
    }
    return std::nullopt;
}

int samplesPerFrame(const MpegAudioFormat& format) {
    if (format.layer == 1) return 384;
    if (format.layer == 3 && format.versionTimesTen != 10) return 576;
    return 1152;
}

bool isPlayableFormat(const MpegAudioFormat& format) {
    return format.versionTimesTen == 10 && format.layer == 3 && format.sampleRate == 44100 &&
           format.channels == 2;
}

std::string describe(const MpegAudioFormat& format) {
    static const char* const layerNames[] = {"", "I", "II", "III"};
    std::string version = format.versionTimesTen == 10   ? "MPEG-1"
                          : format.versionTimesTen == 20 ? "MPEG-2"
                                                         : "MPEG-2.5";
    return version + " Layer " + layerNames[format.layer] + ", " +
           std::to_string(format.sampleRate) + " Hz, " +
           (format.channels == 2 ? "stereo" : "mono") + ", " +
           (format.bitrateKbps ? std::to_string(format.bitrateKbps) + " kbit/s" : "free format");
}
