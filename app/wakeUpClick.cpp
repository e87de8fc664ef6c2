/*
 * Queues a click for the message loop without waiting for it.
 */
#include "wakeUpClick.h"

#include <windows.h>

#include "mainWindow.h"
#include "waveOutEvents.h"

void postWakeUpClick() { PostMessageW(mainWindow, WM_LBUTTONDOWN, 0, WAKE_UP_CLICK_POINT); }
