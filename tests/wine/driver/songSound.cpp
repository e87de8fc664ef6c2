#include "songSound.h"

#include "resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr long WINDOW_FRAMES = 2048;      // about 46 ms: at least 13 periods of the lowest tone
constexpr int SILENCE_PEAK = 1000;        // the sweeps are at half of full scale
constexpr int CROSSING_LEVEL = 300;
constexpr double BAND_TOLERANCE_HZ = 40;  // the bands are 100 Hz apart
constexpr double RESTART_DROP = 0.1;      // a fall of the position this large is a new start
constexpr long MAX_GAP_FRAMES = 4 * WINDOW_FRAMES;
// Shorter stretches are the odd window where a song's tail or the device's edges mislead the
// count; every song of the test albums lasts seconds.
constexpr long MIN_STRETCH_FRAMES = 3 * WINDOW_FRAMES;

struct Position {
    int song;
    double fraction;
};

// Which song a frequency belongs to, and where in its sweep; song 0 when it fits none.
Position positionOf(double frequency) {
    const int song = static_cast<int>(std::lround((frequency - 100) / 300));
    if (song < 1 || song > MOST_SONGS) return {0, 0};
    const double low = 300.0 * song;
    if (frequency < low - BAND_TOLERANCE_HZ || frequency > low + 200 + BAND_TOLERANCE_HZ) return {0, 0};
    return {song, std::fmin(1, std::fmax(0, (frequency - low) / 200))};
}

}  // namespace

double toneFrequency(const Pcm& pcm, long firstFrame, long frames) {
    int peak = 0;
    double firstCrossing = -1, lastCrossing = -1, lastZero = -1;
    int crossings = 0;
    int side = 0;  // -1 or 1 once the signal has been clearly below or above zero
    for (long frame = firstFrame; frame < firstFrame + frames; ++frame) {
        const int sample = pcm[2 * frame];
        peak = std::max(peak, std::abs(sample));
        if (frame > firstFrame) {
            const int previous = pcm[2 * (frame - 1)];
            // Interpolated between the two samples, so the count is not off by a whole sample.
            if ((previous < 0) != (sample < 0)) lastZero = frame - 1 + double(previous) / (previous - sample);
        }
        // Hysteresis: the decoder's low-level noise around a song's start crosses zero too.
        const int now = sample > CROSSING_LEVEL ? 1 : sample < -CROSSING_LEVEL ? -1 : 0;
        if (now == 0 || now == side) continue;
        if (side != 0 && lastZero >= 0) {
            if (firstCrossing < 0) firstCrossing = lastZero;
            lastCrossing = lastZero;
            ++crossings;
        }
        side = now;
    }
    if (peak < SILENCE_PEAK || crossings < 3) return 0;
    return (crossings - 1) / 2.0 * FRAMES_PER_SECOND / (lastCrossing - firstCrossing);
}

std::vector<HeardSong> heardSongs(const Pcm& pcm) {
    std::vector<HeardSong> heard;
    const long totalFrames = static_cast<long>(pcm.size() / 2);
    for (long first = 0; first + WINDOW_FRAMES <= totalFrames; first += WINDOW_FRAMES) {
        const Position at = positionOf(toneFrequency(pcm, first, WINDOW_FRAMES));
        if (at.song == 0) continue;
        // A few odd windows inside a stretch (a frame boundary of the decoder) do not break it.
        const bool sameStretch = !heard.empty() && heard.back().song == at.song &&
                                 at.fraction > heard.back().endFraction - RESTART_DROP &&
                                 heard.back().firstFrame + heard.back().frames + MAX_GAP_FRAMES >= first;
        if (sameStretch) {
            heard.back().frames = first + WINDOW_FRAMES - heard.back().firstFrame;
            heard.back().endFraction = at.fraction;
        } else {
            heard.push_back({at.song, first, WINDOW_FRAMES, at.fraction, at.fraction});
        }
    }
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [](const HeardSong& stretch) { return stretch.frames < MIN_STRETCH_FRAMES; }),
                heard.end());
    return heard;
}

std::vector<HeardSong> heardSongsInCaptures() {
    std::vector<HeardSong> all;
    for (const auto& file : captureFiles()) {
        const auto heard = heardSongs(readCapture(file));
        all.insert(all.end(), heard.begin(), heard.end());
    }
    return all;
}
