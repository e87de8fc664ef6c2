// What a program played against an independent decode of the same song, sample frame by sample
// frame from the first, with nothing shifted to fit. Needs no Windows API: unit-tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Pcm = std::vector<std::int16_t>;  // interleaved 16-bit stereo samples

constexpr int DECODER_ROUNDING_STEPS = 2;  // largest difference between two faithful decoders

// Wine's ALSA driver writes silence when its feed has run dry, to keep the device going: at most
// one period of the device (441 sample frames in the rig), and mid-song too when the machine is
// too busy to feed it in time. Such a run of exact zeros is Wine's, not the program's.
constexpr long LONGEST_DRIVER_SILENCE = 1024;

struct HeardComparison {
    long referenceFrames = 0;
    long matchingFrames = 0;       // reference frames heard, from the first up to the first that differs
    long soundAfterEnd = 0;        // frames heard after the whole reference that are not silent
    int driverSilences = 0;        // runs of the driver's silence stepped over
    long driverSilenceFrames = 0;  // and their frames
    bool whole() const { return matchingFrames == referenceFrames && soundAfterEnd == 0; }
};

// Frame by frame, each within DECODER_ROUNDING_STEPS. Where they part, a run of exact zeros in
// `captured`, no longer than LONGEST_DRIVER_SILENCE, is stepped over if the song goes on after it
// exactly where it stopped; nothing else is.
HeardComparison compareWithReference(const Pcm& captured, const Pcm& reference);

// How many sample frames of `pcm` sound a tone of `hertz` or higher: counted in windows of 32
// frames whose left channel crosses zero often enough and rises above a whisper. The test songs'
// sweeps lie far below their 6 kHz end tone.
long highToneFrames(const Pcm& pcm, int hertz);

// "89000 of 89856 frames as heard in the reference, 441 sounding after it; 1 run of the driver's
// silence (441 frames) stepped over"
std::string summary(const HeardComparison& comparison);
