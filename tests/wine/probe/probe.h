// The probe: a DLL that a test loads into a running player through a WH_GETMESSAGE hook, to
// measure what only shows from inside that process. The test posts PROBE_MESSAGE_NAME's message
// to one of the player's windows, with the query in wParam and the window for the answer in
// lParam; the probe answers with WM_COPYDATA whose dwData is the query.
#pragma once

#include <windows.h>

#define PROBE_MESSAGE_NAME L"VelmoraProbeQuery"
#define PROBE_HOOK_NAME "probeHook"
#define PROBE_LOADED_BY_NAME L"l3codeca.acm"

enum ProbeQuery : WPARAM {
    PROBE_IDENTIFY = 1,  // answers ProbeIdentity
    // Sends the main window (the window the query was posted to) colour requests as its
    // controls would: every request kind for the band button, WM_CTLCOLORBTN for the other two
    // buttons, WM_CTLCOLORLISTBOX for the song list's drop-down; each with a fresh device context
    // of its control whose attributes were first set to the PROBE_UNSET_* values. Answers one
    // ProbeControlColour per request.
    PROBE_CONTROL_COLOURS = 2,
    // Answers a DWORD: how many colour requests (WM_CTLCOLOR*) the main window received since
    // the first time this was asked.
    PROBE_COLOUR_REQUESTS_SEEN = 3,
    // Answers ProbeMainControls for the window the query was posted to: the fonts of its
    // controls, which another process cannot read (font handles are process-local).
    PROBE_MAIN_CONTROLS = 20,
    // Answers ProbeResourceUse: the process's committed private memory and its handle count.
    PROBE_RESOURCE_USE = 21,
    // Loads PROBE_LOADED_BY_NAME by its bare name, as the compression manager loads the MP3 codec
    // that its driver list names, and frees it again. Answers the loaded module's full path
    // (MAX_PATH wide characters), empty when nothing was loaded.
    PROBE_LOAD_BY_NAME = 22,
};

struct ProbeControlFont {
    BOOL hasFont;  // false: the control draws with the system font
    LOGFONTW font;
};

struct ProbeMainControls {
    ProbeControlFont songList, bandButton, socialButton, lyricsButton;
};

struct ProbeResourceUse {
    SIZE_T privateBytes;
    DWORD handles;
};

struct ProbeIdentity {
    DWORD processId;
    DWORD threadId;
    wchar_t moduleName[MAX_PATH];  // the executable the probe finds itself in
};

// Control identifier standing for the song list's drop-down part (its list box).
#define PROBE_SONG_LIST_DROP_DOWN 1
#define PROBE_UNSET_BRUSH_ORIGIN_X 7
#define PROBE_UNSET_BRUSH_ORIGIN_Y 9
#define PROBE_UNSET_BK_MODE OPAQUE
#define PROBE_UNSET_TEXT_COLOUR RGB(0x12, 0x34, 0x56)

struct ProbeControlColour {
    UINT message;       // the colour request sent
    int controlId;      // the control whose device context went with it
    DWORD reply;        // the main window's answer
    UINT brushStyle;    // the answer as a brush: LOGBRUSH style and colour
    COLORREF brushColour;
    SIZE patternSize;   // of a pattern brush's bitmap
    POINT brushOrigin;  // the device context after the answer
    int bkMode;
    COLORREF textColour;
};

extern "C" __declspec(dllexport) LRESULT CALLBACK probeHook(int code, WPARAM wParam, LPARAM lParam);
