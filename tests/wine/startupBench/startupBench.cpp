// startup-bench PROGRAM WINDOW_CLASS [RUNS [YARDSTICK_PROGRAM YARDSTICK_CLASS]]: starts PROGRAM
// RUNS times (default 5) and prints the time from process creation to its visible top-level
// window of WINDOW_CLASS, each run and the median, in milliseconds. Each run's program is closed
// before the next starts.
//
// With a yardstick, each round starts both programs, one after the other, the order swapped
// from round to round, so a machine that grows busier or quieter weighs on both alike. It then
// prints each program's median and the median of the rounds' ratios with their quartiles, and says
// when the quartiles lie too far apart for the ratio to be trusted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "processWindow.h"
#include "../statistics.h"

namespace {

struct Program {
    const wchar_t* path;
    const wchar_t* className;
};

constexpr double TIMEOUT_MS = 60000;
// A ratio whose middle half of rounds spans more than this fraction of it decides nothing.
constexpr double TRUSTED_SPREAD = 0.15;

// Milliseconds until the window showed, or a negative number when it did not.
double timeOneStart(const Program& program) {
    std::wstring commandLine = L"\"" + std::wstring(program.path) + L"\"";
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    HWND found = nullptr;
    double elapsed = 0;
    while (!found && elapsed < TIMEOUT_MS) {
        found = findProcessWindow(info.dwProcessId, program.className);
        QueryPerformanceCounter(&now);
        elapsed = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
        if (!found) Sleep(1);
    }
    if (found) PostMessageW(found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return found ? elapsed : -1;
}

bool reportMissingWindow(const Program& program) {
    std::fprintf(stderr, "startup-bench: no window of class %ls appeared\n", program.className);
    return false;
}

int timeAlone(const Program& program, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = timeOneStart(program);
        if (ms < 0) return reportMissingWindow(program), 1;
        std::printf("run %d: %.0f ms\n", run + 1, ms);
        times.push_back(ms);
    }
    std::printf("median: %.0f ms\n", median(times));
    return 0;
}

int timeAgainstYardstick(const Program& program, const Program& yardstick, int rounds) {
    // Untimed: the first start of each pays for loading what the later ones find in the caches.
    if (timeOneStart(program) < 0) return reportMissingWindow(program), 1;
    if (timeOneStart(yardstick) < 0) return reportMissingWindow(yardstick), 1;
    std::vector<double> programTimes, yardstickTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        const double first = timeOneStart(programFirst ? program : yardstick);
        const double second = timeOneStart(programFirst ? yardstick : program);
        const double programMs = programFirst ? first : second;
        const double yardstickMs = programFirst ? second : first;
        if (programMs < 0) return reportMissingWindow(program), 1;
        if (yardstickMs < 0) return reportMissingWindow(yardstick), 1;
        programTimes.push_back(programMs);
        yardstickTimes.push_back(yardstickMs);
        ratios.push_back(programMs / yardstickMs);
        std::printf("round %d: %.0f ms, yardstick %.0f ms, ratio %.2f\n", round + 1, programMs, yardstickMs,
                    ratios.back());
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    const double ratio = median(ratios), lowerQuartile = quantile(ratios, 0.25), upperQuartile = quantile(ratios, 0.75);
    std::printf("median: %.0f ms, yardstick %.0f ms\n", median(programTimes), median(yardstickTimes));
    std::printf("ratio: median %.2f, middle half of the rounds %.2f-%.2f, all %.2f-%.2f\n", ratio, lowerQuartile,
                upperQuartile, *low, *high);
    const double spread = (upperQuartile - lowerQuartile) / ratio;
    if (rounds < 3)
        std::printf("ratio: UNTRUSTED, %d round(s) show no spread: run at least 3\n", rounds);
    else if (spread > TRUSTED_SPREAD)
        std::printf("ratio: UNTRUSTED, the middle half spans %.0f%% of the ratio (more than %.0f%%): run again\n",
                    100 * spread, 100 * TRUSTED_SPREAD);
    else
        std::printf("ratio: trusted, the middle half spans %.0f%% of the ratio (at most %.0f%%)\n", 100 * spread,
                    100 * TRUSTED_SPREAD);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc == 5) {
        std::fprintf(stderr, "usage: startup-bench PROGRAM WINDOW_CLASS [RUNS [YARDSTICK_PROGRAM YARDSTICK_CLASS]]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    const Program program = {argv[1], argv[2]};
    if (argc < 6) return timeAlone(program, runs);
    return timeAgainstYardstick(program, {argv[4], argv[5]}, runs);
}
