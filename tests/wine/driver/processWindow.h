// Finding a program's window from outside its process; shared by the test driver and the
// start-up benchmark.
#pragma once

#include <windows.h>

// A visible top-level window of class `className` that process `processId` owns, or null.
HWND findProcessWindow(DWORD processId, const wchar_t* className);
