/*
 * Finds the capture files by probing their numbered names in order, then deletes, measures or
 * reads them. The list is made afresh at each call, so a wait also sees files that appear between
 * its polls.
 */
#include "captures.h"

#include <windows.h>

#include <algorithm>

#include "rig.h"

namespace {

std::wstring captureName(int index) {
    if (index == 0) return L"pcm.raw";
    wchar_t suffix[16];
    wsprintfW(suffix, L".%04d", index);
    return std::wstring(L"pcm.raw") + suffix;
}

unsigned long long totalCaptureBytes() {
    unsigned long long total = 0;
    for (const auto& file : captureFiles()) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) total += data.nFileSizeLow;
    }
    return total;
}

}  // namespace

void clearCaptures() {
    for (const auto& file : captureFiles()) DeleteFileW(file.c_str());
}

std::vector<std::wstring> captureFiles() {
    std::vector<std::wstring> files;
    // The first missing name ends the list, so a file after a gap would go unseen.
    for (int index = 0;; ++index) {
        const std::wstring path = rigPath(L"captures\\" + captureName(index));
        if (!fileExists(path)) break;
        files.push_back(path);
    }
    return files;
}

Pcm readCapture(const std::wstring& path) {
    const std::string bytes = readFileBytes(path);
    // An odd last byte is dropped: 5 bytes give 2 samples.
    Pcm pcm(bytes.size() / 2);
    std::copy_n(bytes.data(), pcm.size() * 2, reinterpret_cast<char*>(pcm.data()));
    return pcm;
}

bool waitForCapturesToSettle(unsigned timeoutMs) {
    // No real total reaches this start value, so the first poll never counts as quiet. Without
    // captures the total stays 0, which also settles.
    unsigned long long last = ~0ull;
    int quietPolls = 0;
    return waitUntil([&] {
        const unsigned long long now = totalCaptureBytes();
        quietPolls = now == last ? quietPolls + 1 : 0;
        last = now;
        return quietPolls >= 25;  // half a second without growth
    }, timeoutMs);
}

long findPcm(const Pcm& haystack, const Pcm& needle) {
    // The offset counts both channels: a start at frame 100 gives 200.
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return at == haystack.end() ? -1 : static_cast<long>(at - haystack.begin());
}
