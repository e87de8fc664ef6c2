/*
 * Finds the box from another process, reads it through its child controls and answers it with
 * posted messages, so the driver never sits inside the box's own loop. Of the answers, only goOn
 * waits for the box to vanish.
 */
#include "engineReport.h"

#include "rig.h"

namespace {

BOOL CALLBACK appendChildText(HWND child, LPARAM context) {
    auto& text = *reinterpret_cast<std::wstring*>(context);
    wchar_t part[4096] = {};
    GetWindowTextW(child, part, 4096);
    text += part;
    text += L"\n";
    return TRUE;
}

}  // namespace

HWND waitForReport(const PlayerProcess& program, DWORD timeoutMs) {
    return program.waitForWindow(L"#32770", timeoutMs);
}

std::wstring reportText(HWND report) {
    std::wstring text;
    EnumChildWindows(report, appendChildText, reinterpret_cast<LPARAM>(&text));
    return text;
}

std::wstring reportLine(HWND report, const std::wstring& label) {
    const std::wstring text = reportText(report);
    // The leading newline ties the label to the start of a line. In "\nExpression: x > 0\n" the
    // match is at 0, the value starts at 0 + 1 + 12 = 13, and "x > 0" comes back.
    const auto at = text.find(L"\n" + label);
    if (at == std::wstring::npos) return L"";
    const auto start = at + 1 + label.size();
    return text.substr(start, text.find(L'\n', start) - start);
}

void goOn(HWND report) {
    PostMessageW(report, WM_COMMAND, IDCANCEL, 0);
    waitUntil([&] { return !IsWindow(report); }, 30000);
}
void endProgram(HWND report) { PostMessageW(report, WM_COMMAND, IDOK, 0); }

// To the focused button, as the keyboard would: the box's own loop turns it into its answer.
void pressEscape(HWND report) {
    const HWND focused = GetDlgItem(report, IDCANCEL);
    PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}

void pressAltF4(HWND report) {
    // Bit 29 of a key message's LPARAM says Alt is held.
    constexpr LPARAM ALT_DOWN = 1 << 29;
    PostMessageW(report, WM_SYSKEYDOWN, VK_F4, ALT_DOWN | 1);
    PostMessageW(report, WM_SYSKEYUP, VK_F4, ALT_DOWN | 0xC0000001);
}

void clickCloseBox(HWND report) { PostMessageW(report, WM_SYSCOMMAND, SC_CLOSE, 0); }
