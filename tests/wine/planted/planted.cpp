// A library planted beside a player under the name of a system library it loads (wmvcore.dll,
// winmm.dll, ...): loaded into a process, it leaves a trace, a file named after itself with
// ".loaded" added, and refuses to stay, as a stranger's library would have run by then.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const std::wstring trace = std::wstring(path, length) + L".loaded";
        const HANDLE file = CreateFileW(trace.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    return FALSE;
}
