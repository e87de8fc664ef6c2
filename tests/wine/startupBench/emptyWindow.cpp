// The least a Win32 program can do before its window shows: the yardstick for the player's
// start-up time.
#include <windows.h>

namespace {

// WM_CLOSE goes to DefWindowProcW, which destroys the window; the WM_DESTROY that follows posts
// the quit message that ends WinMain's loop and so the process.
LRESULT CALLBACK emptyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = emptyWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"emptyWindowClass";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(L"emptyWindowClass", L"Empty", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                      590, 300, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    // Sends the pending WM_PAINT straight to the window procedure, so the first paint does not
    // wait for the loop below.
    UpdateWindow(window);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error; the comparison ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
