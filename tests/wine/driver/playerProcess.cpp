#include "playerProcess.h"

#include <stdexcept>

#include "rig.h"

PlayerProcess::PlayerProcess(const std::wstring& program, const std::wstring& arguments) {
    const std::wstring path = windowsBinPath(program);
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw std::runtime_error("cannot start the program under test");
}

PlayerProcess::~PlayerProcess() {
    if (isRunning()) {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 10000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && windowClass(window) == search.className) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND PlayerProcess::waitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    WindowSearch search = {info.dwProcessId, className, nullptr};
    waitUntil([&] {
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, timeoutMs);
    return search.found;
}

DWORD PlayerProcess::waitForExit(DWORD timeoutMs) const {
    waitUntil([&] { return !isRunning(); }, timeoutMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
}

bool PlayerProcess::isRunning() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring windowClass(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}
