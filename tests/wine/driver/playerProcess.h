// A program under test, started as a person would start it, and its windows.
#pragma once

#include <windows.h>

#include <string>

class PlayerProcess {
public:
    // Starts the program (a path under the Windows build folder) with these arguments.
    explicit PlayerProcess(const std::wstring& program, const std::wstring& arguments = L"");
    ~PlayerProcess();  // ends the process if it still runs
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    DWORD id() const { return info.dwProcessId; }
    // The visible top-level window of this process with the class, waiting up to timeoutMs.
    HWND waitForWindow(const wchar_t* className, DWORD timeoutMs = 30000) const;
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE after timeoutMs.
    DWORD waitForExit(DWORD timeoutMs = 30000) const;
    bool isRunning() const;

private:
    PROCESS_INFORMATION info = {};
};

std::wstring windowText(HWND window);
std::wstring windowClass(HWND window);
