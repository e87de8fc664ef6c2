// Start-up and the message loop of the player.
#include <windows.h>

#include "resource.h"

namespace {

const wchar_t MAIN_WINDOW_CLASS[] = L"myWindowClass";
const wchar_t MAIN_WINDOW_TITLE[] = L"Velmora Player";
constexpr int MAIN_WINDOW_WIDTH = 590;
constexpr int MAIN_WINDOW_HEIGHT = 300;

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool registerMainClass(HINSTANCE instance) {
    const HMODULE self = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreatePatternBrush(LoadBitmapW(self, MAKEINTRESOURCEW(IDB_SKIN)));
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!registerMainClass(instance)) {
        MessageBoxW(nullptr, L"Window Registration Failed!", L"Error!", MB_ICONEXCLAMATION | MB_OK);
        return 0;
    }
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const HWND mainWindow = CreateWindowExW(
        0, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        (desktop.right - desktop.left) / 2 - MAIN_WINDOW_WIDTH / 2,
        (desktop.bottom - desktop.top) / 2 - MAIN_WINDOW_HEIGHT / 2, MAIN_WINDOW_WIDTH,
        MAIN_WINDOW_HEIGHT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!mainWindow) {
        MessageBoxW(nullptr, L"Window Creation Failed!", L"Error!", MB_ICONEXCLAMATION | MB_OK);
        return 0;
    }
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
