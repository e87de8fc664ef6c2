#include "probe.h"

namespace {

void answer(HWND replyTo, ProbeQuery query, const void* data, DWORD size) {
    COPYDATASTRUCT copy = {query, size, const_cast<void*>(data)};
    SendMessageW(replyTo, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

void identify(HWND replyTo) {
    ProbeIdentity identity = {GetCurrentProcessId(), GetCurrentThreadId(), {}};
    GetModuleFileNameW(nullptr, identity.moduleName, MAX_PATH);
    answer(replyTo, PROBE_IDENTIFY, &identity, sizeof identity);
}

void runQuery(MSG& message) {
    const HWND replyTo = reinterpret_cast<HWND>(message.lParam);
    switch (static_cast<ProbeQuery>(message.wParam)) {
    case PROBE_IDENTIFY:
        identify(replyTo);
        break;
    }
}

}  // namespace

extern "C" LRESULT CALLBACK probeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probeMessage = RegisterWindowMessageW(PROBE_MESSAGE_NAME);
    auto& message = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message.message == probeMessage) {
        runQuery(message);
        message.message = WM_NULL;  // the player itself never sees the query
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
