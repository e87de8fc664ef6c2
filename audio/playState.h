// What the GUI thread and the wave-out callback thread share: the play state, the main window
// and the wake-up click posted to it. Each value is a 32-bit integer read and written whole; no
// lock is taken. It lives with the audio engine because the shell depends on the engine, never
// the engine on the shell.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

extern std::atomic<std::int32_t> currentSong;  // selected list entry: 0 heading, 1..songCount songs, -1 at start
extern std::atomic<std::int32_t> startedSong;  // currentSong when the loop last started or stopped, -2 at start
extern std::atomic<std::int32_t> songChanged;  // 1 after any song-list notification, or a song's end
extern std::atomic<std::int32_t> isPlaying;    // 1 while a song's buffer is queued on the device
// How many songs the album holds (1..MOST_SONGS): counted once at start-up, before any song can
// start, and only read after.
extern std::int32_t songCount;

// Stored once at start-up, before any song can start.
extern HWND mainWindow;

// A client-area click posted to the main window only so that the message loop fetches a message
// and runs its song-switch check. Safe on the wave-out callback thread: it only posts.
void postWakeUpClick();
