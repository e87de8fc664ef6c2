// audio-bench-ALBUM.exe SONG [ROUNDS]: times the load of one embedded song (loadSongResource)
// beside its parts' floors: the media reader's open of the same bytes, and a bare conversion
// through the same codec in the same 522-byte blocks. Each of ROUNDS rounds (default 5) times
// both, in turn, the order swapped from round to round, so a machine whose load drifts weighs on
// both alike; the first round's load is a switch from a short song that plays, whose peak memory
// is measured. Prints KEY=value lines for tools/bench/audio-bench.sh.
#include "MP3Player.h"

#include <mmreg.h>
#include <msacm.h>
#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>
#include <wmsdkidl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "playState.h"
#include "resource.h"
#include "../statistics.h"

namespace {

constexpr DWORD BLOCK = 522;
constexpr int WARM_UP_SONG = 2;  // a short song of the same album, played before the switch

double nowSeconds() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::vector<BYTE> songResource(int song) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(SONG_RESOURCE_BASE + song), RT_RCDATA);
    if (!found) return {};
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(nullptr, found));
}

// The reader's part of a load: open the file through a memory stream and read its duration.
double timeReaderOpen(const std::vector<BYTE>& song) {
    const double start = nowSeconds();
    IWMSyncReader* reader = nullptr;
    IStream* stream = nullptr;
    const HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, song.size());
    std::memcpy(GlobalLock(block), song.data(), song.size());
    GlobalUnlock(block);
    if (WMCreateSyncReader(nullptr, WMT_RIGHT_PLAYBACK, &reader) == S_OK &&
        CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK && reader->OpenStream(stream) == S_OK) {
        IWMHeaderInfo* header = nullptr;
        if (reader->QueryInterface(&header) == S_OK) {
            WORD streamNumber = 0, length = 8;
            WMT_ATTR_DATATYPE type;
            QWORD duration = 0;
            header->GetAttributeByName(&streamNumber, L"Duration", &type, reinterpret_cast<BYTE*>(&duration), &length);
            header->Release();
        }
    }
    if (reader) reader->Release();
    if (stream) stream->Release();
    GlobalFree(block);
    return nowSeconds() - start;
}

// The floor of the decode: the same codec, the same formats, the same blocks and the same last
// partial block and asking for what the codec holds at the end, output discarded.
double timeBareConversion(const std::vector<BYTE>& song) {
    MPEGLAYER3WAVEFORMAT mp3Format = {{WAVE_FORMAT_MPEGLAYER3, 2, 44100, 16384, 1, 0, MPEGLAYER3_WFX_EXTRA_BYTES},
                                      MPEGLAYER3_ID_MPEG, MPEGLAYER3_FLAG_PADDING_OFF, BLOCK, BLOCK, 0};
    WAVEFORMATEX pcm = pcmFormat;
    const double start = nowSeconds();
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, &mp3Format.wfx, &pcm, nullptr, 0, 0, 0)) return -1;
    DWORD outputSize = 0;
    acmStreamSize(stream, BLOCK, &outputSize, ACM_STREAMSIZEF_SOURCE);
    std::vector<BYTE> input(BLOCK), output(outputSize);
    ACMSTREAMHEADER header = {};
    header.cbStruct = sizeof header;
    header.pbSrc = input.data();
    header.cbSrcLength = BLOCK;
    header.pbDst = output.data();
    header.cbDstLength = outputSize;
    acmStreamPrepareHeader(stream, &header, 0);
    for (std::size_t at = 0; at < song.size(); at += BLOCK) {
        header.cbSrcLength = static_cast<DWORD>(std::min<std::size_t>(BLOCK, song.size() - at));
        std::memcpy(input.data(), song.data() + at, header.cbSrcLength);
        acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_BLOCKALIGN);
    }
    header.cbSrcLength = 0;
    do acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_END);
    while (header.cbDstLengthUsed > 0);
    acmStreamUnprepareHeader(stream, &header, 0);
    acmStreamClose(stream, 0);
    return nowSeconds() - start;
}

PROCESS_MEMORY_COUNTERS memoryNow() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

// The n-th command-line argument as a number, or fallback when there is none.
int numberArgument(int n, int fallback) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    return argv && argc > n ? static_cast<int>(std::wcstol(argv[n], nullptr, 10)) : fallback;
}

// One timed load of the song, then the switch to it, as the player makes it.
double timeLoad(int song) {
    const double start = nowSeconds();
    if (!loadSongResource(SONG_RESOURCE_BASE + song)) return -1;
    const double seconds = nowSeconds() - start;
    isPlaying.store(0);
    mp3Player.startPlayback();
    return seconds;
}

}  // namespace

int main() {
    const int song = numberArgument(1, 0);
    const int rounds = std::max(1, numberArgument(2, 5));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // First another song plays, as before any switch; it also loads every library once.
    if (!loadSongResource(SONG_RESOURCE_BASE + WARM_UP_SONG)) return 2;
    const std::uint32_t previousPcmSize = mp3Player.pcmSize;
    isPlaying.store(0);
    mp3Player.startPlayback();

    // The conversion's copy of the song lives through the switch, so it cancels out of the
    // switch's rise in memory.
    const std::vector<BYTE> bytes = songResource(song);
    PROCESS_MEMORY_COUNTERS before = {}, after = {};
    std::uint32_t pcmSize = 0;
    std::vector<double> loads, bares, opens, ratios;
    for (int round = 0; round < rounds; ++round) {
        const bool bareFirst = round % 2 == 0;
        double bare = bareFirst ? timeBareConversion(bytes) : 0;
        const double open = timeReaderOpen(bytes);
        if (round == 0) before = memoryNow();
        const double load = timeLoad(song);
        if (load < 0) return 2;
        if (round == 0) {
            // The peak so far is the first switch's: later rounds only repeat it.
            after = memoryNow();
            pcmSize = mp3Player.pcmSize;
        }
        if (!bareFirst) bare = timeBareConversion(bytes);
        loads.push_back(load);
        bares.push_back(bare);
        opens.push_back(open);
        ratios.push_back(load / (bare + open));
        std::printf("round%d=%s load %.3f s, conversion %.3f s + open %.3f s, ratio %.3f\n", round + 1,
                    bareFirst ? "conversion first:" : "load first:      ", load, bare, open, ratios.back());
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());

    std::printf("mp3Bytes=%u\npcmSize=%u\nrounds=%d\nloadSeconds=%.3f\nreaderOpenSeconds=%.3f\nbareConversionSeconds=%.3f\n",
                static_cast<unsigned>(bytes.size()), pcmSize, rounds, median(loads), median(opens), median(bares));
    std::printf("ratioMedian=%.3f\nratioLowest=%.3f\nratioHighest=%.3f\n", median(ratios), *lowest, *highest);
    std::printf("ratioLowerQuartile=%.3f\nratioUpperQuartile=%.3f\n", quantile(ratios, 0.25), quantile(ratios, 0.75));
    // The switch frees the previous song's buffer before it copies the new one.
    std::printf("workingSetBefore=%lu\npeakWorkingSet=%lu\npreviousPcmSize=%u\n",
                static_cast<unsigned long>(before.WorkingSetSize), static_cast<unsigned long>(after.PeakWorkingSetSize),
                previousPcmSize);
    std::fflush(stdout);
    // The warm-up song may still be playing: its device is stopped and closed first, so that it
    // calls back into no code the ending process is taking down.
    isPlaying.store(0);
    waveOutReset(mp3Player.waveOutDevice);
    waveOutClose(mp3Player.waveOutDevice);
    return 0;
}
