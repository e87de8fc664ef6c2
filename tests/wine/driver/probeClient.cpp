/*
 * Puts a hook from probe.dll into the player's window thread and exchanges questions and answers
 * with it. ask posts a registered message carrying a reply window's handle; the answer comes back
 * to that window as WM_COPYDATA and is stored for ask to return. One question is handled at a
 * time.
 */
#include "probeClient.h"

#include <stdexcept>

#include "rig.h"

ProbeClient::ProbeClient(HWND playerWindow) : playerWindow(playerWindow) {
    probe = LoadLibraryW(windowsBinPath(L"tests\\wine\\probe.dll").c_str());
    if (!probe) throw std::runtime_error("cannot load probe.dll");
    const auto hookProc = reinterpret_cast<HOOKPROC>(GetProcAddress(probe, PROBE_HOOK_NAME));
    hook = SetWindowsHookExW(WH_GETMESSAGE, hookProc, probe, GetWindowThreadProcessId(playerWindow, nullptr));
    if (!hook) throw std::runtime_error("cannot hook the probe into the player");

    WNDCLASSW replyClass = {};
    replyClass.lpfnWndProc = replyWindowProc;
    replyClass.hInstance = GetModuleHandleW(nullptr);
    replyClass.lpszClassName = L"VelmoraProbeReply";
    RegisterClassW(&replyClass);
    replyWindow = CreateWindowW(L"VelmoraProbeReply", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, replyClass.hInstance, nullptr);
    // Messages that arrive during creation find no object yet and go to the default handling.
    SetWindowLongPtrW(replyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ProbeClient::~ProbeClient() {
    DestroyWindow(replyWindow);
    UnhookWindowsHookEx(hook);
    FreeLibrary(probe);
}

std::string ProbeClient::ask(ProbeQuery query, DWORD timeoutMs) {
    static const UINT probeMessage = RegisterWindowMessageW(PROBE_MESSAGE_NAME);
    // Cleared before posting, so an earlier answer cannot end this wait; after a timeout the
    // result is empty.
    answered = false;
    pending = query;
    answer.clear();
    PostMessageW(playerWindow, probeMessage, query, reinterpret_cast<LPARAM>(replyWindow));
    waitUntil([&] { return answered; }, timeoutMs);
    return answer;
}

LRESULT CALLBACK ProbeClient::replyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ProbeClient*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
        const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // A late reply to a different query is ignored.
        if (copy.dwData == self->pending) {
            // Copied, because the sender's data is valid only during this message.
            self->answer.assign(static_cast<const char*>(copy.lpData), copy.cbData);
            self->answered = true;
        }
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
