// The test's end of the probe (probe.h): hooks it into a player's GUI thread and asks it
// questions.
#pragma once

#include <windows.h>

#include <string>

#include "probe.h"

class ProbeClient {
public:
    // Hooks the probe into the thread that owns `playerWindow`.
    explicit ProbeClient(HWND playerWindow);
    ~ProbeClient();
    ProbeClient(const ProbeClient&) = delete;
    ProbeClient& operator=(const ProbeClient&) = delete;

    // Asks a question through `playerWindow`'s queue; the answer's bytes, empty after timeoutMs.
    std::string ask(ProbeQuery query, DWORD timeoutMs = 10000);

private:
    static LRESULT CALLBACK replyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND playerWindow;
    HMODULE probe = nullptr;
    HHOOK hook = nullptr;
    HWND replyWindow = nullptr;
    bool answered = false;
    ProbeQuery pending = {};
    std::string answer;
};
