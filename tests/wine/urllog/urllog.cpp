// urllog LOG ADDRESS: the test prefix's web browser. Appends the address to LOG with the time
// this process was created: the shell starts one of these per address and they may run in any
// order, so the creation time is what tells the order in which the addresses were opened.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3) return 2;

    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const unsigned long long when = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;

    // Several loggers may append at once: retry while another holds the file.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const HANDLE log = CreateFileW(argv[1], FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) {
            Sleep(10);
            continue;
        }
        char line[4096];
        const int length = std::snprintf(line, sizeof line, "%020llu %ls\n", when, argv[2]);
        DWORD written = 0;
        WriteFile(log, line, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(log);
        return 0;
    }
    return 1;
}
