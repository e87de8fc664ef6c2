#include "controlColourLogic.h"

namespace {

void createBrushesOnce(ControlBrushes& brushes, ControlColourOperations& operations) {
    if (!brushes.skinBrush) brushes.skinBrush = operations.createSkinBrush();
    if (!brushes.listBrush) brushes.listBrush = operations.createSolidBrush(LIST_BRUSH_COLOUR);
}

// The window's background pattern starts at its client origin; shifting the control's brush
// origin by the control's place in that client area makes both patterns meet seamlessly.
void alignToParent(ControlColourOperations& operations) {
    const ControlRect rect = operations.toParentClient(operations.controlScreenRect());
    operations.setBrushOrigin(-rect.left, -rect.top);
    operations.setTransparentBackground();
    operations.setTextColour(CONTROL_TEXT_COLOUR);
}

std::intptr_t replyWith(BrushHandle brush) {
    return reinterpret_cast<std::intptr_t>(brush);
}

}  // namespace

std::intptr_t answerControlColour(ControlColourMessage message, ControlBrushes& brushes,
                                  ControlColourOperations& operations) {
    createBrushesOnce(brushes, operations);
    switch (message) {
    case ControlColourMessage::messageBox:
    case ControlColourMessage::button:
    case ControlColourMessage::dialog:
    case ControlColourMessage::scrollBar:
    case ControlColourMessage::staticText:
        alignToParent(operations);
        return replyWith(brushes.skinBrush);
    case ControlColourMessage::listBox:
        alignToParent(operations);
        return replyWith(brushes.listBrush);
    case ControlColourMessage::edit: {
        // The default reply sets the system's text colour; ours must come after it.
        const std::intptr_t reply = operations.defaultReply();
        operations.setTextColour(CONTROL_TEXT_COLOUR);
        return reply;
    }
    }
    return operations.defaultReply();  // not a colour request
}
