// Small MP3 byte sequences for the unit tests: frames with a given header, and ID3v2 tags. The
// frame-header parser's cases are data (mpegFixtures.json, shared with the album writer's song
// check) made into tables by the build (mpegFixtureCases.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// n frames of `length` bytes, each starting with `header`.
inline Bytes frames(std::initializer_list<std::uint8_t> header, std::size_t length, int n) {
    Bytes bytes;
    for (int i = 0; i < n; ++i) {
        Bytes frame(length, 0x11);
        std::copy(header.begin(), header.end(), frame.begin());
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An ID3v2 tag with a body of `body` bytes, all 0xFF so that they look like frame sync.
inline Bytes id3v2(std::size_t body, bool footer = false) {
    // The size is synchsafe: 7 bits per byte.
    Bytes tag = {'I', 'D', '3', 4, 0, std::uint8_t(footer ? 0x10 : 0), std::uint8_t(body >> 21 & 0x7F),
                 std::uint8_t(body >> 14 & 0x7F), std::uint8_t(body >> 7 & 0x7F), std::uint8_t(body & 0x7F)};
    tag.resize(10 + body + (footer ? 10 : 0), 0xFF);
    return tag;
}

inline Bytes repeated(const Bytes& bytes, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all = all + bytes;
    return all;
}

inline Bytes firstBytes(Bytes bytes, std::size_t count) {
    bytes.resize(std::min(count, bytes.size()));
    return bytes;
}

// A case of mpegFixtures.json; each table uses the fields it names there.
struct MpegCase {
    std::string name;
    Bytes bytes;
    std::size_t offset;
    std::string description;
    bool playable;
    std::size_t size;        // of the ID3v2 tag
    std::size_t frameCount;  // of the song's stream
    std::optional<std::string> songFault;  // the song rule's words; none for a song that plays
};

inline void PrintTo(const MpegCase& c, std::ostream* os) { *os << c.name; }
