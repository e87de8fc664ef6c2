#include "decodedSound.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "rig.h"

namespace {

constexpr long PROBE_FRAME = 20000;  // a stretch well inside every test song
constexpr long PROBE_FRAMES = 200;
constexpr long LARGEST_SHIFT = 6000; // codec delay and skipped tag frames are far less

std::wstring referencePath(const std::wstring& album, int song) {
    return albumPath(album + L"\\reference\\song" + std::to_wstring(song) + L".raw");
}

// Sum of differences of the probe stretch with the reference shifted by `shift`, stopping once
// it passes `bound`.
long long probeDistance(const Pcm& captured, const Pcm& reference, long shift, long long bound) {
    long long sum = 0;
    for (long i = 0; i < PROBE_FRAMES * 2 && sum <= bound; ++i)
        sum += std::abs(captured[(PROBE_FRAME + shift) * 2 + i] - reference[PROBE_FRAME * 2 + i]);
    return sum;
}

}  // namespace

Pcm referenceDecode(const std::wstring& album, int song) { return readCapture(referencePath(album, song)); }

bool holdsReference(const Pcm& captured, const Pcm& reference) {
    const long capturedFrames = static_cast<long>(captured.size() / 2);
    const long referenceFrames = static_cast<long>(reference.size() / 2);
    if (referenceFrames < PROBE_FRAME + PROBE_FRAMES) return false;

    long long best = std::numeric_limits<long long>::max();
    for (long shift = -LARGEST_SHIFT; shift <= LARGEST_SHIFT; ++shift) {
        if (PROBE_FRAME + shift < 0 || PROBE_FRAME + shift + PROBE_FRAMES > capturedFrames) continue;
        best = std::min(best, probeDistance(captured, reference, shift, best));
    }
    return best <= PROBE_FRAMES * 2 * DECODER_ROUNDING_STEPS;
}

std::size_t fileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}
