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
                              L"\n\nOK: ignore the failure and go on.\nCancel: end the program.";
    // The C runtime's assert cannot go on, and under Wine offers only exit or debugger.
    const int choice = MessageBoxW(nullptr, text.c_str(), L"MP3Player",
                                   MB_OKCANCEL | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    if (choice != IDOK) ExitProcess(END_PROGRAM_EXIT_CODE);
}
