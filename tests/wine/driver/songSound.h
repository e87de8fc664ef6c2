// What the captured sound says about the test albums' songs. Song n of a generated album is a
// sine rising from 300n Hz to 300n + 200 Hz over its length (tools/convert/make-album.sh), so the
// frequency of a short stretch tells which song it is and how far into the song it lies.
#pragma once

#include <vector>

#include "captures.h"

constexpr long FRAMES_PER_SECOND = 44100;

// One stretch of a song heard without a break or a jump back.
struct HeardSong {
    int song;               // 1..MOST_SONGS
    long firstFrame;        // where it begins in the analysed sound, in stereo frames
    long frames;            // how long it was heard
    double startFraction;   // how far into the song it began, 0 = its start, 1 = its end
    double endFraction;
};

// The frequency of the left channel over frames [firstFrame, firstFrame + frames), from the
// spacing of its zero crossings; 0 when the stretch is silent.
double toneFrequency(const Pcm& pcm, long firstFrame, long frames);

// The songs heard in `pcm`, in order. Silence, stretches that fit no song and stretches shorter
// than about 0.14 s are skipped; a song that starts again from its beginning counts as a new
// stretch.
std::vector<HeardSong> heardSongs(const Pcm& pcm);

// heardSongs over every capture file, one device opening after another.
std::vector<HeardSong> heardSongsInCaptures();
