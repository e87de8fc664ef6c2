// The play state shared by the GUI thread and the wave-out callback thread. Each value is a
// 32-bit integer read and written whole; no lock is taken.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<std::int32_t> currentSong;  // selected list entry: 0 heading, 1..5 songs, -1 at start
extern std::atomic<std::int32_t> startedSong;  // currentSong when the loop last started or stopped, -2 at start
extern std::atomic<std::int32_t> songChanged;  // 1 after any song-list notification
extern std::atomic<std::int32_t> isPlaying;    // 1 while a song's buffer is queued on the device
