#include "heardSoundLogic.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr long LOOKBACK_FRAMES = 4096;  // where the song is near silent, the two agree across a run
constexpr long CONFIRM_FRAMES = 2048;   // the song must go on this far past where they parted
constexpr long EDGE_ZEROS = 4;          // the song's own zero frames that may border such a run

long framesOf(const Pcm& pcm) { return static_cast<long>(pcm.size() / 2); }

bool silent(const Pcm& pcm, long frame) { return pcm[2 * frame] == 0 && pcm[2 * frame + 1] == 0; }

bool same(const Pcm& captured, long c, const Pcm& reference, long r) {
    return std::abs(captured[2 * c] - reference[2 * r]) <= DECODER_ROUNDING_STEPS &&
           std::abs(captured[2 * c + 1] - reference[2 * r + 1]) <= DECODER_ROUNDING_STEPS;
}

// How many frames agree from captured frame c and reference frame r on, up to `limit`.
long agreeing(const Pcm& captured, long c, const Pcm& reference, long r, long limit) {
    long n = 0;
    while (n < limit && c + n < framesOf(captured) && r + n < framesOf(reference) &&
           same(captured, c + n, reference, r + n))
        ++n;
    return n;
}

class Walk {
public:
    Walk(const Pcm& captured, const Pcm& reference) : captured(captured), reference(reference) {}

    HeardComparison compare() {
        HeardComparison result;
        result.referenceFrames = framesOf(reference);
        while (r < framesOf(reference) && c < framesOf(captured)) {
            if (same(captured, c, reference, r)) {
                ++c;
                ++r;
            } else if (!stepOverDriverSilence(result)) {
                break;
            }
        }
        result.matchingFrames = r;
        if (r == framesOf(reference))
            for (; c < framesOf(captured); ++c)
                if (!silent(captured, c)) ++result.soundAfterEnd;
        return result;
    }

private:
    // Where captured frame c and reference frame r part: the latest run of silence before or at c
    // (after the last one stepped over) that, taken out, lets the song go on. The run may begin
    // or end with a few of the song's own zero frames, which the reference then matches.
    bool stepOverDriverSilence(HeardComparison& result) {
        const long ahead = c - r;  // captured frames so far that were the driver's
        const long from = std::max(resumed, c - LOOKBACK_FRAMES);
        long frame = std::min(framesOf(captured), c + LONGEST_DRIVER_SILENCE + 1) - 1;
        while (frame >= from) {
            if (!silent(captured, frame)) {
                --frame;
                continue;
            }
            const long runEnd = frame + 1;
            long runStart = frame;
            while (runStart > from && silent(captured, runStart - 1)) --runStart;
            frame = runStart - 1;
            if (runStart > c) continue;  // what parted at c is not explained by what comes after
            const long run = runEnd - runStart;
            for (long inserted = std::min(run, LONGEST_DRIVER_SILENCE); inserted >= std::max(1L, run - EDGE_ZEROS);
                 --inserted) {
                const long resumeAt = runStart + inserted;
                const long songFrame = runStart - ahead;
                const long needed = std::min(std::max(0L, c - resumeAt) + CONFIRM_FRAMES,
                                             framesOf(reference) - songFrame);
                if (agreeing(captured, resumeAt, reference, songFrame, needed) < needed) continue;
                ++result.driverSilences;
                result.driverSilenceFrames += inserted;
                c = resumed = resumeAt;
                r = songFrame;
                return true;
            }
        }
        return false;
    }

    const Pcm& captured;
    const Pcm& reference;
    long c = 0, r = 0;  // the captured and the reference frame compared next
    long resumed = 0;   // the captured frame after the last run stepped over
};

}  // namespace

HeardComparison compareWithReference(const Pcm& captured, const Pcm& reference) {
    return Walk(captured, reference).compare();
}

std::string summary(const HeardComparison& comparison) {
    return std::to_string(comparison.matchingFrames) + " of " + std::to_string(comparison.referenceFrames) +
           " frames as heard in the reference, " + std::to_string(comparison.soundAfterEnd) +
           " sounding after it; " + std::to_string(comparison.driverSilences) + " run(s) of the driver's silence (" +
           std::to_string(comparison.driverSilenceFrames) + " frames) stepped over";
}

long highToneFrames(const Pcm& pcm, int hertz) {
    constexpr long WINDOW = 32;
    constexpr int WHISPER = 1000;
    constexpr long SAMPLE_RATE = 44100;
    // A tone crosses zero twice a period; allow for where the window cuts it.
    const long crossings = 2 * WINDOW * hertz / SAMPLE_RATE - 1;
    const long frames = static_cast<long>(pcm.size() / 2);
    long heard = 0;
    for (long start = 0; start + WINDOW <= frames; start += WINDOW) {
        long crossed = 0;
        int loudest = 0;
        for (long frame = start; frame < start + WINDOW; ++frame) {
            const int sample = pcm[2 * frame];
            loudest = std::max(loudest, sample < 0 ? -sample : sample);
            if (frame > start && (pcm[2 * (frame - 1)] < 0) != (sample < 0)) ++crossed;
        }
        if (crossed >= crossings && loudest > WHISPER) heard += WINDOW;
    }
    return heard;
}
