// The buttons' font: made once while the program's globals are set up, before WinMain runs,
// and kept until the process ends.
#pragma once

#include <windows.h>

extern const HFONT controlFont;
