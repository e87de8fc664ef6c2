/*
 * Gives the shared play state its one definition and its start values; songCount stands at 5 until
 * start-up counts the album's songs.
 */
#include "playState.h"

#include "resource.h"
#include "waveOutputLogic.h"

std::atomic<std::int32_t> currentSong{-1};
std::atomic<std::int32_t> startedSong{-2};
std::atomic<std::int32_t> songChanged{0};
std::atomic<std::int32_t> isPlaying{0};
std::atomic<std::int32_t> songEnded{0};
std::int32_t songCount = SONG_COUNT;

HWND mainWindow = nullptr;

void postWakeUpClick() { PostMessageW(mainWindow, WM_LBUTTONDOWN, 0, WAKE_UP_CLICK_POINT); }
