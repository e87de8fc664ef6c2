// What the wave-out callback does with each notice, apart from the device: the end of a song
// moves the selection on and asks for the wake-up click.
#pragma once

#include <atomic>
#include <cstdint>

// The wave-out notices (WOM_OPEN, WOM_CLOSE, WOM_DONE).
constexpr unsigned WAVE_OUT_OPENED = 955;
constexpr unsigned WAVE_OUT_CLOSED = 956;
constexpr unsigned WAVE_OUT_DONE = 957;

// The wake-up click lands at the point (10, 10).
constexpr std::uint32_t WAKE_UP_CLICK_POINT = 0x000A000A;

// Updates the play state for one notice. True when the wake-up click must be posted: only for
// the end of a song that was playing, never for the notices of a device being reset or closed.
bool handleWaveOutMessage(unsigned message, std::atomic<std::int32_t>& currentSong,
                          std::atomic<std::int32_t>& isPlaying);
