// mp3check FILE...: stops the build with a message naming each song the player could not play.
// The player decodes every song as MPEG-1 Layer III, 44100 Hz, stereo, whatever the file says.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "mpegFrameHeaderLogic.h"

namespace {

constexpr std::size_t MIN_SONG_BYTES = 522;  // the decoder converts whole blocks of this size

bool checkSong(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.size() < MIN_SONG_BYTES) {
        std::fprintf(stderr, "%s: %zu bytes, too short to be a song\n", path, bytes.size());
        return false;
    }
    const auto format = findFirstFrame(bytes.data(), bytes.size());
    if (!format) {
        std::fprintf(stderr, "%s: no MPEG audio frames found; the player needs an MP3 file\n", path);
        return false;
    }
    if (!isPlayableFormat(*format)) {
        std::fprintf(stderr, "%s: %s; the player needs MPEG-1 Layer III, 44100 Hz, stereo\n", path,
                     describe(*format).c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool allPlayable = true;
    for (int i = 1; i < argc; ++i) allPlayable = checkSong(argv[i]) && allPlayable;
    return allPlayable ? 0 : 1;
}
