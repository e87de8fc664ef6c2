/*
 * Starts the program under test, waits on its windows and its exit, and ends it when the object
 * goes. Either start path fills info: a direct child through CreateProcessW, or, when Unix
 * settings are given, a process found by name after env(1) has started it. The other methods use
 * only info, so they work alike for both. A failed start throws from the constructor.
 */
#include "playerProcess.h"

#include <tlhelp32.h>

#include <set>
#include <stdexcept>

#include "processWindow.h"
#include "rig.h"

namespace {

// Without a separator, npos + 1 wraps to 0 and the whole string is returned.
std::wstring fileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// Ids of the running processes with that file name, whatever their folder or case. A failed
// snapshot looks the same as no match.
std::set<DWORD> processesNamed(const std::wstring& fileName) {
    std::set<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, fileName.c_str()) == 0) ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

}  // namespace

PlayerProcess::PlayerProcess(const std::wstring& program, const std::wstring& arguments,
                             const std::vector<std::wstring>& unixEnvironment) {
    const std::wstring path = windowsBinPath(program);
    if (unixEnvironment.empty())
        start(path, arguments);
    else
        startWithUnixEnvironment(path, arguments, unixEnvironment);
}

PlayerProcess::PlayerProcess(const FullPath& program, const std::wstring& arguments) { start(program.path, arguments); }

void PlayerProcess::start(const std::wstring& path, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw std::runtime_error("cannot start the program under test");
}

// Wine starts a Windows child with its parent's Unix environment, whatever Windows environment
// it is given; a Unix child, env(1), can start a fresh `wine` with the settings added. Wine gives
// no handle for a Unix child, so the program is found as the one process of its name that is new.
void PlayerProcess::startWithUnixEnvironment(const std::wstring& path, const std::wstring& arguments,
                                             const std::vector<std::wstring>& unixEnvironment) {
    const std::wstring fileName = fileNameOf(path);
    // Taken before the start, or the new process would be counted among the old ones.
    const std::set<DWORD> before = processesNamed(fileName);

    std::wstring commandLine = L"env";
    // Quoted so that a value with spaces stays one argument: env "LC_ALL=it_IT.UTF-8" wine "path"
    // and then the arguments.
    for (const std::wstring& setting : unixEnvironment) commandLine += L" \"" + setting + L"\"";
    commandLine += L" wine \"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION unixChild = {};
    if (!CreateProcessW(L"Z:\\usr\\bin\\env", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &unixChild))
        throw std::runtime_error("cannot start env(1) for the program under test");

    DWORD id = 0;
    waitUntil([&] {
        // No other process of this name may start meanwhile, as it would be taken for the player
        // just as well.
        for (DWORD candidate : processesNamed(fileName))
            if (before.count(candidate) == 0) id = candidate;
        return id != 0;
    }, 30000);
    if (id == 0) throw std::runtime_error("the program under test did not appear");
    // The rights match the later uses: ending the process, reading its exit code and waiting on
    // it.
    info.hProcess = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, id);
    if (info.hProcess == nullptr) throw std::runtime_error("cannot open the program under test");
    info.dwProcessId = id;
}

PlayerProcess::~PlayerProcess() {
    if (isRunning()) {
        TerminateProcess(info.hProcess, 1);
        // Termination is not immediate, so it is waited for, up to ten seconds.
        WaitForSingleObject(info.hProcess, 10000);
    }
    // The env(1) path sets no thread handle.
    if (info.hThread) CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// Null when the time runs out, so callers check it.
HWND PlayerProcess::waitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    HWND found = nullptr;
    waitUntil([&] { return (found = findProcessWindow(info.dwProcessId, className)) != nullptr; }, timeoutMs);
    return found;
}

// Returns STILL_ACTIVE if the process outlasts the timeout.
DWORD PlayerProcess::waitForExit(DWORD timeoutMs) const {
    waitUntil([&] { return !isRunning(); }, timeoutMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
}

// A wait of zero only asks: WAIT_TIMEOUT means the process has not ended.
bool PlayerProcess::isRunning() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }

// For another process's window this reads the stored title without sending a message, so a hung
// player cannot block it.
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
