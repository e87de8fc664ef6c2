#include "scrolledPage.h"

#include "rig.h"

namespace {
// Only a safety net: each wait ends once the screen shows what it waits for.
constexpr DWORD PAINT_TIMEOUT_MS = 10000;
}  // namespace

int waitForRow(HWND window, const Picture& page, int row) {
    int shown = -1;
    waitUntil([&] { return (shown = shownRowOf(clientAreaOnScreen(window), page)) == row; }, PAINT_TIMEOUT_MS);
    return shown;
}

int waitForRowOtherThan(HWND window, const Picture& page, int row) {
    int shown = -1;
    waitUntil([&] {
        shown = shownRowOf(clientAreaOnScreen(window), page);
        return shown >= 0 && shown != row;
    }, PAINT_TIMEOUT_MS);
    return shown;
}

POINT clientCentre(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    return centre;
}
