// Reading the format of an MP3 file from its first MPEG audio frame header. Needs no Windows
// API, so the build's song check and the decoder share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct MpegAudioFormat {
    int versionTimesTen = 0;  // 10 (MPEG-1), 20 (MPEG-2) or 25 (MPEG-2.5)
    int layer = 0;            // 1, 2 or 3
    int sampleRate = 0;       // samples per second
    int channels = 0;         // 1 or 2
    int bitrateKbps = 0;      // 0 for free format
    std::size_t offset = 0;   // where the frame starts in the file
};

// Size of the ID3v2 tag at the start of the file (header, body and footer), 0 when there is none.
std::size_t id3v2TagSize(const std::uint8_t* bytes, std::size_t size);

// The first frame header after any ID3v2 tag. A candidate counts only when the frame after it,
// if it lies within the bytes, starts with a matching header, so that sync-like bytes in
// garbage are not taken for audio.
std::optional<MpegAudioFormat> findFirstFrame(const std::uint8_t* bytes, std::size_t size);

// The frames of the first frame's stream, stepped through from the first one by their lengths.
// Where no frame starts at the next step (a tag, noise), the count goes on from the next frame
// header that findFirstFrame would take. A frame cut short by the end of the bytes counts.
// Free-format frames state no length: each runs to the next header of its stream, as a decoder
// finds it, but no nearer than the format's shortest frame (at its lowest bitrate). So every frame
// counted takes bytes of the song: no song holds more frames than its bytes have room for.
std::size_t countFrames(const std::uint8_t* bytes, std::size_t size);

// The same count from a first frame the caller has already found by findFirstFrame.
std::size_t countFrames(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first);

// Whether the first `frames` frames from `first` hold what their headers claim: none of them
// claims more bytes than it has, so that the next frame of the stream begins inside it. Noise or
// a tag after a frame is no such claim; a free-format frame claims no length.
bool firstFramesHoldTheirLength(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first,
                                int frames);

// The first frame, from `first` to the end of the stream, that is not in the player's format (its
// rate, version, layer or channels change mid-song). Frames are stepped through as countFrames
// does; a frame found past noise counts only when the next one of its own stream follows it, so
// that sync-like bytes in a tail of junk are not taken for a change.
std::optional<MpegAudioFormat> formatChange(const std::uint8_t* bytes, std::size_t size, const MpegAudioFormat& first);

// The sample frames one frame of this format decodes to.
int samplesPerFrame(const MpegAudioFormat& format);

// What the player plays: MPEG-1 Layer III, 44100 Hz, two channels.
bool isPlayableFormat(const MpegAudioFormat& format);

// "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"
std::string describe(const MpegAudioFormat& format);
