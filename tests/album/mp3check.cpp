// mp3check FILE...: stops the build with a message naming each song the player could not play,
// by the album rules' song rule (songFaultLogic).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "songFaultLogic.h"

namespace {

bool checkSong(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto fault = songFault(bytes.data(), bytes.size());
    if (fault) std::fprintf(stderr, "%s: %s\n", path, fault->c_str());
    return !fault;
}

}  // namespace

int main(int argc, char** argv) {
    bool allPlayable = true;
    for (int i = 1; i < argc; ++i) allPlayable = checkSong(argv[i]) && allPlayable;
    return allPlayable ? 0 : 1;
}
