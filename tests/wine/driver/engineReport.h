// The audio engine's assertion report as a test sees it: a message box of the program under
// test, its text, and the user's answer.
#pragma once

#include <windows.h>

#include <string>

#include "playerProcess.h"

// The report box the program shows, or null after timeoutMs.
HWND waitForReport(const PlayerProcess& program, DWORD timeoutMs);
// All the text of the box: its message and its buttons.
std::wstring reportText(HWND report);
// The line of the report that starts with `label` ("Expression: "), without the label.
std::wstring reportLine(HWND report, const std::wstring& label);
// Chooses to go on (the user ignores the failure; returns once the box is gone) or to end the
// program.
void goOn(HWND report);
void endProgram(HWND report);
// The other ways a user closes the box: they answer without waiting for it to go.
void pressEscape(HWND report);
void pressAltF4(HWND report);
void clickCloseBox(HWND report);
