/*
 * Walks the top-level windows with EnumWindows, passing a search record through to the callback,
 * which stops the walk at the first match.
 */
#include "processWindow.h"

#include <cwchar>

namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    wchar_t name[256] = {};
    GetWindowThreadProcessId(window, &owner);
    GetClassNameW(window, name, 256);
    if (owner == search.processId && IsWindowVisible(window) && std::wcscmp(name, search.className) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND findProcessWindow(DWORD processId, const wchar_t* className) {
    WindowSearch search = {processId, className, nullptr};
    // EnumWindows also returns FALSE when the callback stops it, so only found tells the outcome.
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
