/*
 * Answers a test's queries from inside the player's own process. The exported hook sees each
 * message the hooked thread takes from its queue, picks out the registered query message and hands
 * it to runQuery, which chooses a handler by wParam. Handlers measure on that same thread and send
 * their result to the window named in lParam, so the player's loop stands still until the receiver
 * has processed the answer. Counting colour requests is the one query that keeps state: its first
 * use installs a second hook, whose counter later queries read.
 */
#include "probe.h"

#include "../../../resources/resource.h"

namespace {

// SendMessageW returns only after the receiver has handled WM_COPYDATA, which is why callers can
// pass buffers from their own stack.
void answer(HWND replyTo, ProbeQuery query, const void* data, DWORD size) {
    COPYDATASTRUCT copy = {query, size, const_cast<void*>(data)};
    SendMessageW(replyTo, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

void identify(HWND replyTo) {
    ProbeIdentity identity = {GetCurrentProcessId(), GetCurrentThreadId(), {}};
    GetModuleFileNameW(nullptr, identity.moduleName, MAX_PATH);
    answer(replyTo, PROBE_IDENTIFY, &identity, sizeof identity);
}

struct ColourRequest {
    int controlId;
    UINT message;
};

// Answers come back in this order, one per row: seven for the band button, then three more, ten in
// all.
const ColourRequest COLOUR_REQUESTS[] = {
    {IDC_BAND_BUTTON, WM_CTLCOLORMSGBOX},   {IDC_BAND_BUTTON, WM_CTLCOLOREDIT},
    {IDC_BAND_BUTTON, WM_CTLCOLORLISTBOX},  {IDC_BAND_BUTTON, WM_CTLCOLORBTN},
    {IDC_BAND_BUTTON, WM_CTLCOLORDLG},      {IDC_BAND_BUTTON, WM_CTLCOLORSCROLLBAR},
    {IDC_BAND_BUTTON, WM_CTLCOLORSTATIC},   {IDC_SOCIAL_BUTTON, WM_CTLCOLORBTN},
    {IDC_LYRICS_BUTTON, WM_CTLCOLORBTN},
    {PROBE_SONG_LIST_DROP_DOWN, WM_CTLCOLORLISTBOX},
};

HWND colourRequestControl(HWND mainWindow, int controlId) {
    // The drop-down list is not a child of the main window, so GetDlgItem cannot find it; the
    // combo box has to be asked for its handle.
    if (controlId != PROBE_SONG_LIST_DROP_DOWN) return GetDlgItem(mainWindow, controlId);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(GetDlgItem(mainWindow, IDC_SONG_LIST), &info);
    return info.hwndList;
}

// Colour requests cannot be sent from another process (their device context would not travel),
// so they are sent from here, as the control itself would send them.
ProbeControlColour requestColour(HWND mainWindow, const ColourRequest& request) {
    ProbeControlColour result = {};
    result.message = request.message;
    result.controlId = request.controlId;
    const HWND control = colourRequestControl(mainWindow, request.controlId);
    const HDC dc = GetDC(control);
    // Recognisable values go in first, so that what the main window leaves alone can be told from
    // what it sets: a brush origin still at (7, 9) afterwards was not moved.
    SetBrushOrgEx(dc, PROBE_UNSET_BRUSH_ORIGIN_X, PROBE_UNSET_BRUSH_ORIGIN_Y, nullptr);
    SetBkMode(dc, PROBE_UNSET_BK_MODE);
    SetTextColor(dc, PROBE_UNSET_TEXT_COLOUR);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(mainWindow, request.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    result.reply = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(brush));
    LOGBRUSH logBrush = {};
    // GetObjectW returns the number of bytes it filled in. A reply that is no brush fails this
    // comparison and leaves the brush fields zero.
    if (GetObjectW(brush, sizeof logBrush, &logBrush) == sizeof logBrush) {
        result.brushStyle = logBrush.lbStyle;
        result.brushColour = logBrush.lbColor;
        BITMAP pattern = {};
        // For a pattern brush lbHatch holds the bitmap's handle, from which the size is read.
        if (logBrush.lbStyle == BS_PATTERN &&
            GetObjectW(reinterpret_cast<HBITMAP>(logBrush.lbHatch), sizeof pattern, &pattern))
            result.patternSize = {pattern.bmWidth, pattern.bmHeight};
    }
    // The attributes must be read before ReleaseDC, after which the device context is no longer
    // ours to query.
    GetBrushOrgEx(dc, &result.brushOrigin);
    result.bkMode = GetBkMode(dc);
    result.textColour = GetTextColor(dc);
    ReleaseDC(control, dc);
    return result;
}

void controlColours(HWND mainWindow, HWND replyTo) {
    ProbeControlColour results[sizeof COLOUR_REQUESTS / sizeof COLOUR_REQUESTS[0]];
    for (size_t i = 0; i < sizeof COLOUR_REQUESTS / sizeof COLOUR_REQUESTS[0]; ++i)
        results[i] = requestColour(mainWindow, COLOUR_REQUESTS[i]);
    answer(replyTo, PROBE_CONTROL_COLOURS, results, sizeof results);
}

// Also marks whether the counting hook has been requested: null until the first query, and not
// changed after that.
HWND countedWindow = nullptr;
DWORD colourRequestsSeen = 0;

LRESULT CALLBACK countColourRequests(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The seven WM_CTLCOLOR* messages are numbered consecutively, so a range test covers them.
    // Requests sent by requestColour count too: one PROBE_CONTROL_COLOURS query to the counted
    // window adds ten.
    if (code == HC_ACTION && sent.hwnd == countedWindow && sent.message >= WM_CTLCOLORMSGBOX &&
        sent.message <= WM_CTLCOLORSTATIC)
        ++colourRequestsSeen;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void colourRequestsSeenSoFar(HWND mainWindow, HWND replyTo) {
    if (!countedWindow) {
        countedWindow = mainWindow;
        HMODULE self = nullptr;
        // Finds the module that contains the hook procedure from the procedure's address. The
        // reference count stays as it was, so no FreeLibrary is owed.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&countColourRequests), &self);
        SetWindowsHookExW(WH_CALLWNDPROC, countColourRequests, self, GetCurrentThreadId());
    }
    answer(replyTo, PROBE_COLOUR_REQUESTS_SEEN, &colourRequestsSeen, sizeof colourRequestsSeen);
}

ProbeControlFont controlFontOf(HWND control) {
    ProbeControlFont result = {};
    // A null reply means that no font was set; the LOGFONTW then stays zeroed.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    result.hasFont = font != nullptr;
    if (font) GetObjectW(font, sizeof result.font, &result.font);
    return result;
}

void mainControls(HWND mainWindow, HWND replyTo) {
    ProbeMainControls controls = {};
    controls.songList = controlFontOf(GetDlgItem(mainWindow, IDC_SONG_LIST));
    controls.bandButton = controlFontOf(GetDlgItem(mainWindow, IDC_BAND_BUTTON));
    controls.socialButton = controlFontOf(GetDlgItem(mainWindow, IDC_SOCIAL_BUTTON));
    controls.lyricsButton = controlFontOf(GetDlgItem(mainWindow, IDC_LYRICS_BUTTON));
    answer(replyTo, PROBE_MAIN_CONTROLS, &controls, sizeof controls);
}

// Committed private pages, counted from the address space itself: the same under any host.
SIZE_T committedPrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    // Steps from region to region, each starting where the last ended: base 0x10000 with size
    // 0x3000 leads to 0x13000. VirtualQuery fails past the last address it can describe, which
    // ends the walk.
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;  // wrapped
    }
    return total;
}

// Counted by trying every handle value: Wine's GetProcessHandleCount answers 0.
DWORD openHandles() {
    constexpr UINT_PTR HIGHEST_HANDLE_TRIED = 0x10000;
    DWORD count = 0, flags;
    // Handle values are multiples of 4, so this makes 16384 attempts; GetHandleInformation fails
    // for a value that is not open.
    for (UINT_PTR value = 4; value <= HIGHEST_HANDLE_TRIED; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    return count;
}

void resourceUse(HWND replyTo) {
    ProbeResourceUse use = {};
    use.privateBytes = committedPrivateBytes();
    use.handles = openHandles();
    answer(replyTo, PROBE_RESOURCE_USE, &use, sizeof use);
}

void loadByName(HWND replyTo) {
    wchar_t path[MAX_PATH] = {};
    if (const HMODULE loaded = LoadLibraryW(PROBE_LOADED_BY_NAME)) {
        // The path has to be read before FreeLibrary, which may unload the module.
        GetModuleFileNameW(loaded, path, MAX_PATH);
        FreeLibrary(loaded);
    }
    // The whole buffer goes out whatever the path's length: 260 wide characters, 520 bytes, all
    // zero if the load failed.
    answer(replyTo, PROBE_LOAD_BY_NAME, path, sizeof path);
}

// A number without a case here sends no answer at all.
void runQuery(MSG& message) {
    const HWND replyTo = reinterpret_cast<HWND>(message.lParam);
    switch (static_cast<ProbeQuery>(message.wParam)) {
    case PROBE_IDENTIFY:
        identify(replyTo);
        break;
    case PROBE_CONTROL_COLOURS:
        controlColours(message.hwnd, replyTo);
        break;
    case PROBE_COLOUR_REQUESTS_SEEN:
        colourRequestsSeenSoFar(message.hwnd, replyTo);
        break;
    case PROBE_MAIN_CONTROLS:
        mainControls(message.hwnd, replyTo);
        break;
    case PROBE_RESOURCE_USE:
        resourceUse(replyTo);
        break;
    case PROBE_LOAD_BY_NAME:
        loadByName(replyTo);
        break;
    }
}

}  // namespace

extern "C" LRESULT CALLBACK probeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probeMessage = RegisterWindowMessageW(PROBE_MESSAGE_NAME);
    auto& message = *reinterpret_cast<MSG*>(lParam);
    // The hook is also called for messages that are only peeked at and stay queued. Acting on
    // removal alone keeps one query from being answered twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && message.message == probeMessage) {
        runQuery(message);
        message.message = WM_NULL;  // the player itself never sees the query
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
