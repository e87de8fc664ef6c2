// session READY_FILE: holds a test prefix's Wine session open for the whole run. Wine starts its
// desktop process and its services on demand and ends them a while after the last program has
// gone; started by a test, they would inherit that test's output and make the test wait for
// them. Started by the rig instead, with descriptors of its own, they start once and stay up.
// Writes READY_FILE once the desktop and the RPC service are running; ends when the rig ends Wine.
#include <windows.h>

#include <shellapi.h>

namespace {

// The desktop process runs once the desktop window is asked for.
bool startDesktop() { return GetDesktopWindow() != nullptr; }

// The RPC service would otherwise start with the first COM call of a test's player.
bool startRpcService() {
    const SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return false;
    const SC_HANDLE service = OpenServiceW(manager, L"RpcSs", SERVICE_START | SERVICE_QUERY_STATUS);
    bool running = false;
    if (service) {
        StartServiceW(service, 0, nullptr);  // fails harmlessly when it already runs
        SERVICE_STATUS status = {};
        for (int poll = 0; poll < 300 && !running; ++poll) {
            running = QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_RUNNING;
            if (!running) Sleep(100);
        }
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return running;
}

bool writeReadyFile(const wchar_t* path) {
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) return 2;
    if (!startDesktop() || !startRpcService()) return 1;

    // A hidden top-level window that answers the messages programs broadcast to every window,
    // so that none of them waits on the rig.
    const HWND window = CreateWindowExW(0, L"STATIC", L"rig session", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!window || !writeReadyFile(argv[1])) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
