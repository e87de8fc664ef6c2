/*
 * Connects the window's colour messages to the platform-free rules in controlColourLogic. Each
 * request gets its own DeviceContextOperations, which turns the calls of those rules into GDI
 * calls on the message's device context and control. The brushes are the only state shared between
 * requests.
 */
#include "controlColour.h"

#include "controlColourLogic.h"
#include "resource.h"

// onControlColour casts the message number straight to the enum, so the values must be equal; a
// mismatch stops the build here.
static_assert(static_cast<UINT>(ControlColourMessage::messageBox) == WM_CTLCOLORMSGBOX);
static_assert(static_cast<UINT>(ControlColourMessage::edit) == WM_CTLCOLOREDIT);
static_assert(static_cast<UINT>(ControlColourMessage::listBox) == WM_CTLCOLORLISTBOX);
static_assert(static_cast<UINT>(ControlColourMessage::button) == WM_CTLCOLORBTN);
static_assert(static_cast<UINT>(ControlColourMessage::dialog) == WM_CTLCOLORDLG);
static_assert(static_cast<UINT>(ControlColourMessage::scrollBar) == WM_CTLCOLORSCROLLBAR);
static_assert(static_cast<UINT>(ControlColourMessage::staticText) == WM_CTLCOLORSTATIC);

namespace {

// skinBrush and listBrush: never deleted, they serve every repaint until the process ends.
ControlBrushes controlBrushes;

ControlRect fromRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Lives for one request only, since the device context belongs to the message being answered.
class DeviceContextOperations : public ControlColourOperations {
public:
    DeviceContextOperations(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : window(window), message(message), wParam(wParam), lParam(lParam),
          dc(reinterpret_cast<HDC>(wParam)), control(reinterpret_cast<HWND>(lParam)) {}

    ControlRect controlScreenRect() override {
        RECT rect = {};
        GetWindowRect(control, &rect);
        return fromRect(rect);
    }
    ControlRect toParentClient(const ControlRect& screen) override {
        RECT rect = {screen.left, screen.top, screen.right, screen.bottom};
        // The two points are the rectangle's corners, and the null source window means screen
        // coordinates. With the parent's client area at (100, 200), a control at (110, 220) gets
        // left 10 and top 20.
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return fromRect(rect);
    }
    void setBrushOrigin(int x, int y) override { SetBrushOrgEx(dc, x, y, nullptr); }
    void setTransparentBackground() override { SetBkMode(dc, TRANSPARENT); }
    void setTextColour(std::uint32_t colour) override { SetTextColor(dc, colour); }
    // Needs the message exactly as it arrived, so all four parameters are kept.
    std::intptr_t defaultReply() override { return DefWindowProcW(window, message, wParam, lParam); }
    BrushHandle createSkinBrush() override {
        return CreatePatternBrush(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SKIN)));
    }
    BrushHandle createSolidBrush(std::uint32_t colour) override { return CreateSolidBrush(colour); }

private:
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HDC dc;
    HWND control;
};

}  // namespace

LRESULT onControlColour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DeviceContextOperations operations(window, message, wParam, lParam);
    // The reply carries a brush handle, which the window procedure must return for the control to
    // use it.
    return answerControlColour(static_cast<ControlColourMessage>(message), controlBrushes, operations);
}
