// The main window's answer to its controls' colour requests: they paint over the skin.
#pragma once

#include <windows.h>

// For WM_CTLCOLORMSGBOX, EDIT, LISTBOX, BTN, DLG, SCROLLBAR and STATIC: wParam is the control's
// device context, lParam the control.
LRESULT onControlColour(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
