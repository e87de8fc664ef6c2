/*
 * Registers window classes that paint their background with a picture from the executable's
 * resources. The overload taking a bitmap number loads the picture and hands it to the other,
 * which fills in the class; callers that need the picture's height first load it themselves.
 */
#include "skinnedClass.h"

#include "resource.h"

namespace {

constexpr int ICON_SIZE = 70;

}  // namespace

static_assert(sizeof(WNDCLASSEXW) == 48, "the classes are registered with the 32-bit structure");

HICON loadAppIcon() {
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, ICON_SIZE, ICON_SIZE, 0));
}

HBITMAP loadPicture(int bitmapId) { return LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId)); }

int pictureHeight(HBITMAP picture) {
    BITMAP facts = {};
    // GetObjectW returns 0 when it cannot read the bitmap, a null handle included, and the height
    // is then 0.
    return GetObjectW(picture, sizeof facts, &facts) ? facts.bmHeight : 0;
}

bool registerSkinnedClass(const wchar_t* className, UINT style, WNDPROC procedure, HINSTANCE instance,
                          int bitmapId) {
    return registerSkinnedClass(className, style, procedure, instance, loadPicture(bitmapId));
}

bool registerSkinnedClass(const wchar_t* className, UINT style, WNDPROC procedure, HINSTANCE instance,
                          HBITMAP picture) {
    WNDCLASSEXW windowClass = {};
    // RegisterClassExW fails unless cbSize holds the structure's size.
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = loadAppIcon();
    windowClass.hIconSm = loadAppIcon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Once registered, the brush belongs to the class and must not be deleted while the class is
    // in use.
    windowClass.hbrBackground = CreatePatternBrush(picture);
    windowClass.lpszClassName = className;
    // The result is the class's atom, 0 on failure, as when the name is already registered for the
    // same module.
    return RegisterClassExW(&windowClass) != 0;
}
