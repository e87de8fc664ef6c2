// The probe: a DLL that a test loads into a running player through a WH_GETMESSAGE hook, to
// measure what only shows from inside that process. The test posts PROBE_MESSAGE_NAME's message
// to one of the player's windows, with the query in wParam and the window for the answer in
// lParam; the probe answers with WM_COPYDATA whose dwData is the query.
#pragma once

#include <windows.h>

#define PROBE_MESSAGE_NAME L"VelmoraProbeQuery"
#define PROBE_HOOK_NAME "probeHook"

enum ProbeQuery : WPARAM {
    PROBE_IDENTIFY = 1,  // answers ProbeIdentity
};

struct ProbeIdentity {
    DWORD processId;
    DWORD threadId;
    wchar_t moduleName[MAX_PATH];  // the executable the probe finds itself in
};

extern "C" __declspec(dllexport) LRESULT CALLBACK probeHook(int code, WPARAM wParam, LPARAM lParam);
