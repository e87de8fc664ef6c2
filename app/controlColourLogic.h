// How the main window answers its controls' colour requests, so that they look drawn on the
// skin: a brush made from the skin, lined up with the window's own background, or a light grey
// one for the song list's drop-down; transparent text backgrounds and one dark grey text colour.
// It reaches the device context and the brushes only through ControlColourOperations, so it
// runs without a window or a device.
#pragma once

#include <cstdint>

// The colour requests a control sends its parent; the values are the system's message numbers.
enum class ControlColourMessage : unsigned {
    messageBox = 0x0132,
    edit = 0x0133,
    listBox = 0x0134,
    button = 0x0135,
    dialog = 0x0136,
    scrollBar = 0x0137,
    staticText = 0x0138,
};

constexpr std::uint32_t LIST_BRUSH_COLOUR = 0x00E1E1E1;
constexpr std::uint32_t CONTROL_TEXT_COLOUR = 0x00404040;

using BrushHandle = void*;

// Made on the first colour request and kept for every later one: a repaint must not add
// graphics objects.
struct ControlBrushes {
    BrushHandle skinBrush = nullptr;
    BrushHandle listBrush = nullptr;
};

struct ControlRect {
    int left;
    int top;
    int right;
    int bottom;
};

// The operations on one request: its control, its device context and the default reply.
class ControlColourOperations {
public:
    virtual ~ControlColourOperations() = default;
    virtual ControlRect controlScreenRect() = 0;                     // the control's window rectangle
    virtual ControlRect toParentClient(const ControlRect& screen) = 0;  // into its parent's client area
    virtual void setBrushOrigin(int x, int y) = 0;
    virtual void setTransparentBackground() = 0;
    virtual void setTextColour(std::uint32_t colour) = 0;
    virtual std::intptr_t defaultReply() = 0;                        // what the window would answer unhandled
    virtual BrushHandle createSkinBrush() = 0;
    virtual BrushHandle createSolidBrush(std::uint32_t colour) = 0;
};

// The reply to one colour request.
std::intptr_t answerControlColour(ControlColourMessage message, ControlBrushes& brushes,
                                  ControlColourOperations& operations);
