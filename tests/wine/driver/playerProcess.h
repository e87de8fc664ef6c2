// A program under test, started as a person would start it, and its windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class PlayerProcess {
public:
    // Starts the program (a path under the Windows build folder) with these arguments. Settings
    // (NAME=value) in unixEnvironment go into the program's Unix environment, where Wine takes
    // the locale and so the keyboard layout from (e.g. L"LC_ALL=it_IT.UTF-8").
    explicit PlayerProcess(const std::wstring& program, const std::wstring& arguments = L"",
                           const std::vector<std::wstring>& unixEnvironment = {});
    // Starts the program at a full Windows path, e.g. a copy of a player in the stage's folder.
    struct FullPath {
        std::wstring path;
    };
    explicit PlayerProcess(const FullPath& program, const std::wstring& arguments = L"");
    ~PlayerProcess();  // ends the process if it still runs
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    DWORD id() const { return info.dwProcessId; }
    // The visible top-level window of this process with the class, waiting up to timeoutMs.
    // Both bounds are safety nets: under emulation on a busy machine a start or an end can take
    // well over half a minute, and the wait ends on the event however long the bound.
    HWND waitForWindow(const wchar_t* className, DWORD timeoutMs = 120000) const;
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE after timeoutMs.
    DWORD waitForExit(DWORD timeoutMs = 120000) const;
    bool isRunning() const;

private:
    void start(const std::wstring& path, const std::wstring& arguments);
    void startWithUnixEnvironment(const std::wstring& path, const std::wstring& arguments,
                                  const std::vector<std::wstring>& unixEnvironment);

    PROCESS_INFORMATION info = {};
};

std::wstring windowText(HWND window);
std::wstring windowClass(HWND window);
