// startup-bench PROGRAM WINDOW_CLASS [RUNS]: starts PROGRAM RUNS times (default 5) and prints
// the time from process creation to its visible top-level window of WINDOW_CLASS, each run and
// the median, in milliseconds. Each run's program is closed before the next starts.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "processWindow.h"

namespace {

constexpr double TIMEOUT_MS = 60000;

// Milliseconds until the window showed, or a negative number when it did not.
double timeOneStart(const wchar_t* program, const wchar_t* className) {
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    HWND found = nullptr;
    double elapsed = 0;
    while (!found && elapsed < TIMEOUT_MS) {
        found = findProcessWindow(info.dwProcessId, className);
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup-bench PROGRAM WINDOW_CLASS [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = timeOneStart(argv[1], argv[2]);
        if (ms < 0) {
            std::fprintf(stderr, "startup-bench: no window of class %ls appeared\n", argv[2]);
            return 1;
        }
        std::printf("run %d: %.0f ms\n", run + 1, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median: %.0f ms\n", times[times.size() / 2]);
    return 0;
}
