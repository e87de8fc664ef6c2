// urllog ADDRESS: the test prefix's web browser. Appends the address, with the time this process
// was created, to urls.log in the rig's stage it runs on (VELMORA_RIG, which it inherits from the
// program that opened the address): the shell starts one of these per address and they may run in
// any order, so the creation time is what tells the order in which the addresses were opened.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// The stage's urls.log; Wine shows the Linux file system as drive Z:.
std::wstring logPath() {
    wchar_t stage[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"VELMORA_RIG", stage, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring path = L"Z:";
    for (const wchar_t* c = stage; *c; ++c) path += *c == L'/' ? L'\\' : *c;
    return path + L"\\urls.log";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 2;
    const std::wstring path = logPath();
    if (path.empty()) return 2;

    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const unsigned long long when = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;

    // Several loggers may append at once: retry while another holds the file.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) {
            Sleep(10);
            continue;
        }
        char line[4096];
        const int length = std::snprintf(line, sizeof line, "%020llu %ls\n", when, argv[1]);
        DWORD written = 0;
        WriteFile(log, line, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(log);
        return 0;
    }
    return 1;
}
