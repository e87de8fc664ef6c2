/*
 * Turns each key, click or wheel gesture into a list of INPUT records and passes it to SendInput
 * in one call, so no other input falls between its events. Keys carry no target window, so
 * bringToFront has to succeed before typing. Mouse gestures begin with a pointer move, which picks
 * their target.
 */
#include "systemInput.h"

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

// Absolute positions run from 0 to 65535 across the primary screen.
INPUT pointerMove(POINT screenPoint) {
    INPUT move = {};
    move.type = INPUT_MOUSE;
    // Dividing by the width less one puts the last pixel at exactly 65535: at 800 wide, x = 799
    // gives 65535.
    move.mi.dx = MulDiv(screenPoint.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(screenPoint.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return move;
}

void send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

bool bringToFront(HWND window) {
    SetForegroundWindow(window);
    return waitUntil([&] { return GetForegroundWindow() == window; }, FRONT_TIMEOUT_MS);
}

void typeKey(WORD key) { holdKey(key, 1); }

void holdKey(WORD key, int presses) {
    // Downs without ups between them act as auto-repeat: three presses send down, down, down, up.
    std::vector<INPUT> inputs(presses, keyInput(key, false));
    inputs.push_back(keyInput(key, true));
    send(inputs);
}

void typeShiftTab() {
    send({keyInput(VK_SHIFT, false), keyInput(VK_TAB, false), keyInput(VK_TAB, true), keyInput(VK_SHIFT, true)});
}

void clickAt(POINT screenPoint) {
    const INPUT move = pointerMove(screenPoint);
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send({move, down, up});
}

void turnWheelAt(POINT screenPoint, int notches) {
    std::vector<INPUT> inputs = {pointerMove(screenPoint)};
    INPUT notch = {};
    notch.type = INPUT_MOUSE;
    notch.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // Windows counts a positive delta as away from the user, so the sign is reversed: notches = 2
    // sends two events of -120.
    notch.mi.mouseData = static_cast<DWORD>(notches < 0 ? WHEEL_DELTA : -WHEEL_DELTA);
    for (int turned = 0; turned < (notches < 0 ? -notches : notches); ++turned) inputs.push_back(notch);
    send(inputs);
}
