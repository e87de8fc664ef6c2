// The sound that reached the device: the rig's ALSA configuration writes each opening of the
// default device to its own file, pcm.raw, pcm.raw.0001, pcm.raw.0002, ... in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Pcm = std::vector<std::int16_t>;  // interleaved 16-bit stereo samples

void clearCaptures();
std::vector<std::wstring> captureFiles();  // in the order the device was opened
Pcm readCapture(const std::wstring& path);
// Waits until the capture files stop growing (the player has finished writing), bounded.
bool waitForCapturesToSettle(unsigned timeoutMs);

// Where `needle` starts in `haystack`, in samples, or -1. Wine may add silence around what a
// program plays, so a comparison first finds the start.
long findPcm(const Pcm& haystack, const Pcm& needle);
