/*
 * Checks answerControlColour by handing it a recorder in place of the system's calls, then
 * comparing the reply and the list of recorded calls with what is expected. The recorder turns a
 * call into a line of text, so a missing, extra or misplaced call fails the comparison. The
 * brushes live in a ControlBrushes that the caller keeps between requests. Two tests fill it
 * beforehand to keep brush creation out of the record, and the last starts with none and reuses
 * one set through thousands of requests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controlColourLogic.h"

namespace {

// The number is only carried and compared, never used as an address.
BrushHandle handle(std::intptr_t value) {
    return reinterpret_cast<BrushHandle>(value);
}

// The two brushes and the default reply have different values, so a reply taken from the wrong
// source shows up. The handles are const and not constexpr because reinterpret_cast cannot appear
// in a constant expression.
const BrushHandle SKIN = handle(0x1100);
const BrushHandle SOLID = handle(0x2200);
constexpr std::intptr_t DEFAULT_REPLY = 0x3300;

// Pads to six uppercase digits, so 0x404040 gives "404040" and 0 gives "000000". Even a full
// 32-bit value needs only eight digits and the terminator, which fit in the array.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", value);
    return text;
}

// A control placed at `left`, `top` of its parent's client area, whose parent's client area
// begins at (200, 100) on the screen. Records, in order, what was asked of it.
class RecordingOperations : public ControlColourOperations {
public:
    RecordingOperations(int left, int top) : left(left), top(top) {}

    // A control at 423, 68 is reported at 623, 168 on the screen. An answer that skipped the
    // mapping to the parent would therefore set the origin to -623,-168 and fail.
    ControlRect controlScreenRect() override {
        calls.push_back("window rect");
        return {200 + left, 100 + top, 200 + left + 120, 100 + top + 32};
    }
    ControlRect toParentClient(const ControlRect& screen) override {
        calls.push_back("map to parent");
        return {screen.left - 200, screen.top - 100, screen.right - 200, screen.bottom - 100};
    }
    void setBrushOrigin(int x, int y) override {
        calls.push_back("brush origin " + std::to_string(x) + "," + std::to_string(y));
    }
    void setTransparentBackground() override { calls.push_back("transparent"); }
    void setTextColour(std::uint32_t colour) override { calls.push_back("text " + hex(colour)); }
    // Recorded like the other calls, so that a test can tell whether the text colour was set
    // before or after it.
    std::intptr_t defaultReply() override {
        calls.push_back("default reply");
        return DEFAULT_REPLY;
    }
    BrushHandle createSkinBrush() override {
        calls.push_back("create skin brush");
        return SKIN;
    }
    BrushHandle createSolidBrush(std::uint32_t colour) override {
        calls.push_back("create solid brush " + hex(colour));
        return SOLID;
    }

    std::vector<std::string> calls;

private:
    int left;
    int top;
};

// Brushes already made by an earlier request, so that only the reply's own calls are recorded.
ControlBrushes madeBrushes() {
    ControlBrushes brushes;
    brushes.skinBrush = SKIN;
    brushes.listBrush = SOLID;
    return brushes;
}

// The whole record for a request answered with a brush. The rectangle has to be fetched and mapped
// before the origin, which is worked out from it.
std::vector<std::string> alignedAt(const std::string& origin) {
    return {"window rect", "map to parent", "brush origin " + origin, "transparent", "text 404040"};
}

}  // namespace

// The expected origin is the control's position in the parent with both signs turned: 423, 68
// gives -423,-68, and -15, -4 gives 15,4.
TEST(ControlColour, LinesTheBrushUpWithTheParentsBackgroundWhereverTheControlSits) {
    struct Case {
        const char* place;
        int left, top;
        const char* origin;
    };
    const Case cases[] = {
        {"the band button", 423, 68, "-423,-68"},
        {"the song list", 6, 29, "-6,-29"},
        {"the client origin", 0, 0, "0,0"},
        {"partly above and left of the client area", -15, -4, "15,4"},
    };
    for (const Case& placed : cases) {
        SCOPED_TRACE(placed.place);
        RecordingOperations operations(placed.left, placed.top);
        ControlBrushes brushes = madeBrushes();
        answerControlColour(ControlColourMessage::button, brushes, operations);
        EXPECT_EQ(operations.calls, alignedAt(placed.origin));
    }
}

TEST(ControlColour, AnswersEachRequestFromTheTable) {
    struct Case {
        ControlColourMessage message;
        const char* name;
        std::intptr_t reply;
        std::vector<std::string> calls;
    };
    // The reply is an integer that may be a brush or the system's own answer, so the handles are
    // converted to compare both kinds in one column.
    const std::intptr_t skin = reinterpret_cast<std::intptr_t>(SKIN);
    const std::intptr_t solid = reinterpret_cast<std::intptr_t>(SOLID);
    const Case cases[] = {
        {ControlColourMessage::messageBox, "message box", skin, alignedAt("-423,-68")},
        {ControlColourMessage::button, "button", skin, alignedAt("-423,-68")},
        {ControlColourMessage::dialog, "dialog", skin, alignedAt("-423,-68")},
        {ControlColourMessage::scrollBar, "scroll bar", skin, alignedAt("-423,-68")},
        {ControlColourMessage::staticText, "static", skin, alignedAt("-423,-68")},
        {ControlColourMessage::listBox, "list box", solid, alignedAt("-423,-68")},
        // The system's own reply stands; only the text colour is ours, set after the system set its own.
        {ControlColourMessage::edit, "edit", DEFAULT_REPLY, {"default reply", "text 404040"}},
    };
    for (const Case& request : cases) {
        SCOPED_TRACE(request.name);
        RecordingOperations operations(423, 68);
        ControlBrushes brushes = madeBrushes();
        EXPECT_EQ(answerControlColour(request.message, brushes, operations), request.reply);
        EXPECT_EQ(operations.calls, request.calls);
    }
}

// Any kind of request may come first, even edit, whose reply uses neither brush, so each kind
// takes a turn at starting with no brushes.
TEST(ControlColour, MakesBothBrushesOnTheFirstRequestAndNeverAgain) {
    const ControlColourMessage requests[] = {
        ControlColourMessage::edit,     ControlColourMessage::button, ControlColourMessage::listBox,
        ControlColourMessage::staticText, ControlColourMessage::messageBox, ControlColourMessage::dialog,
        ControlColourMessage::scrollBar,
    };
    for (ControlColourMessage first : requests) {
        SCOPED_TRACE(static_cast<unsigned>(first));
        ControlBrushes brushes;
        RecordingOperations operations(423, 68);
        answerControlColour(first, brushes, operations);
        EXPECT_EQ(brushes.skinBrush, SKIN);
        EXPECT_EQ(brushes.listBrush, SOLID);
        // 500 rounds of the seven kinds make 3500 further requests on the same brushes; a brush
        // made per request would be counted below.
        for (int repaint = 0; repaint < 500; ++repaint)
            for (ControlColourMessage request : requests) answerControlColour(request, brushes, operations);

        int skinBrushes = 0, solidBrushes = 0;
        for (const std::string& call : operations.calls) {
            if (call == "create skin brush") ++skinBrushes;
            // The colour is part of the text matched, so a solid brush of another colour leaves
            // this count at 0 and fails too.
            if (call == "create solid brush E1E1E1") ++solidBrushes;
        }
        EXPECT_EQ(skinBrushes, 1);
        EXPECT_EQ(solidBrushes, 1);
        // rfind with position 0 can match only at the start of the text, which makes it a test for
        // the prefix.
        EXPECT_EQ(operations.calls.front().rfind("create", 0), 0u) << "the brushes come before the first reply";
    }
}
