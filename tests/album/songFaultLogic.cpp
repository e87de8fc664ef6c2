#include "songFaultLogic.h"

#include "mpegFrameHeaderLogic.h"

namespace {

constexpr std::size_t MIN_SONG_BYTES = 522;  // the decoder converts whole blocks of this size
constexpr int MAX_SONG_SECONDS = 30 * 60;
// MPEG-1 Layer III's highest bitrate, 320 kbit/s, all along the longest song.
constexpr std::size_t MAX_SONG_BYTES = MAX_SONG_SECONDS * 320000 / 8;
// The player's media reader finds a song's format in its first frames.
constexpr int FRAMES_IN_A_ROW = 5;
const std::string PLAYABLE = "MPEG-1 Layer III, 44100 Hz, stereo";

}  // namespace

std::optional<std::string> songFault(const std::uint8_t* bytes, std::size_t size) {
    if (size < MIN_SONG_BYTES) return std::to_string(size) + " bytes, too short to be a song";
    if (size > MAX_SONG_BYTES)
        return std::to_string(size) + " bytes, more than a song of " + std::to_string(MAX_SONG_SECONDS / 60) +
               " minutes at 320 kbit/s could be";
    const auto first = findFirstFrame(bytes, size);
    if (!first) return "no MPEG audio frames found; the player needs an MP3 file";
    if (!isPlayableFormat(*first)) return describe(*first) + "; the player needs " + PLAYABLE;
    if (!firstFramesHoldTheirLength(bytes, size, *first, FRAMES_IN_A_ROW))
        return "a frame among its first " + std::to_string(FRAMES_IN_A_ROW) +
               " claims more bytes than it has; the player cannot open it";
    if (const auto change = formatChange(bytes, size, *first))
        return "from byte " + std::to_string(change->offset) + " it is " + describe(*change) + "; the player needs " +
               PLAYABLE + " all through";
    return std::nullopt;
}
