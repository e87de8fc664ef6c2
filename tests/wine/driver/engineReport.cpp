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
    const auto at = text.find(L"\n" + label);
    if (at == std::wstring::npos) return L"";
    const auto start = at + 1 + label.size();
    return text.substr(start, text.find(L'\n', start) - start);
}

void goOn(HWND report) {
    PostMessageW(report, WM_COMMAND, IDOK, 0);
    waitUntil([&] { return !IsWindow(report); }, 30000);
}
void endProgram(HWND report) { PostMessageW(report, WM_COMMAND, IDCANCEL, 0); }
