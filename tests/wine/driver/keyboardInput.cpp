/*
 * Turns keys into input events and sends each gesture in one SendInput call, so no other input
 * falls between its presses and releases.
 */
#include "keyboardInput.h"

#include <vector>

#include "rig.h"

namespace {

constexpr DWORD FRONT_TIMEOUT_MS = 10000;

INPUT keyInput(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

bool bringToFront(HWND window) {
    SetForegroundWindow(window);
    return waitUntil([&] { return GetForegroundWindow() == window; }, FRONT_TIMEOUT_MS);
}

void typeKey(WORD key) { holdKey(key, 1); }

void holdKey(WORD key, int presses) {
    // With no release between them, presses after the first count as repeats: 3 gives down, down,
    // down, up.
    std::vector<INPUT> inputs(presses, keyInput(key, false));
    inputs.push_back(keyInput(key, true));
    send(inputs);
}

void typeShiftTab() {
    // Shift goes down first and up last, so it is held for both Tab events.
    send({keyInput(VK_SHIFT, false), keyInput(VK_TAB, false), keyInput(VK_TAB, true), keyInput(VK_SHIFT, true)});
}
