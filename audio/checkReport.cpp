#include "checkReport.h"

#include <windows.h>

#include <string>

namespace {

constexpr UINT END_PROGRAM_EXIT_CODE = 3;

std::wstring widen(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));  // the expressions are ASCII
}

}  // namespace

void reportFailedCheck(const char* expression, int line) {
    wchar_t program[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring text = L"Assertion failed!\n\nProgram: " + std::wstring(program) +
                              L"\nFile: MP3Player\nLine: " + std::to_wstring(line) +
                              L"\n\nExpression: " + widen(expression) +
                              L"\n\nOK: end the program.\nCancel: ignore the failure and go on.";
    // The C runtime's assert cannot go on, and under Wine offers only exit or debugger. Escape,
    // the close box and Alt+F4 all answer Cancel, so only the explicit OK ends the program; going
    // on is also the default button.
    const int choice = MessageBoxW(nullptr, text.c_str(), L"MP3Player",
                                   MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    if (choice == IDOK) ExitProcess(END_PROGRAM_EXIT_CODE);
}
