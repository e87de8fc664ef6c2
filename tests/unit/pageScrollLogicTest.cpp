/*
 * Checks the arithmetic that decides which pixel row of a page shows at the top of its window.
 * Each call gets the current top, the move and the two heights, and the top that comes back is
 * compared with a worked value, so the tests share constants but no state. Key moves, wheel turns
 * and thumb drags all have to land between 0 and the page height less the window height.
 */
#include <gtest/gtest.h>

#include <string>

#include "pageScrollLogic.h"

namespace {

// A page of 120 lines in a window of the EP's page height.
constexpr int TALL = 1900;
constexpr int VIEW = 277;
// The largest valid top, 1900 - 277 = 1623: the page's last row then lies on the window's last
// row.
constexpr int LAST = TALL - VIEW;

}  // namespace

// Equal heights do not scroll. For a page of 100 rows the plain difference would be -177, and
// lastTop gives 0 instead.
TEST(PageScroll, OnlyAPageTallerThanItsWindowScrolls) {
    EXPECT_FALSE(pageScrolls(VIEW, VIEW));  // the EP's pages
    EXPECT_FALSE(pageScrolls(VIEW - 1, VIEW));
    EXPECT_TRUE(pageScrolls(VIEW + 1, VIEW));
    EXPECT_EQ(lastTop(VIEW, VIEW), 0);
    EXPECT_EQ(lastTop(100, VIEW), 0);
    EXPECT_EQ(lastTop(VIEW + 1, VIEW), 1);
}

TEST(PageScroll, EachMoveStopsAtThePagesTopAndAtItsLastWindowful) {
    struct Case {
        const char* what;
        int top;
        ScrollMove move;
        int moved;
    };
    // Moves that would overshoot are cut at the edge, not refused: with a line of 17 rows, 7 - 17
    // gives 0, and 1620 + 17 = 1637 gives 1623.
    const Case cases[] = {
        {"a line down from the top", 0, ScrollMove::LineDown, LINE_STEP},
        {"a line up from the top stays", 0, ScrollMove::LineUp, 0},
        {"a line up near the top stops at it", 7, ScrollMove::LineUp, 0},
        {"a line down near the end stops at it", LAST - 3, ScrollMove::LineDown, LAST},
        {"a page down keeps the window's last line in sight", 0, ScrollMove::PageDown, VIEW - LINE_STEP},
        {"a page up from the end", LAST, ScrollMove::PageUp, LAST - (VIEW - LINE_STEP)},
        {"a page down at the end stays", LAST, ScrollMove::PageDown, LAST},
        {"the end from the top", 0, ScrollMove::Bottom, LAST},
        {"the top from the end", LAST, ScrollMove::Top, 0},
        {"another key moves nothing", 100, ScrollMove::None, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(movedTop(c.top, c.move, TALL, VIEW), c.moved);
    }
}

TEST(PageScroll, PageDownsReachTheEndOfA120LinePage) {
    int top = 0, presses = 0;
    // The limit of 100 presses ends the loop even if a page down stops moving, so that shows as a
    // failed check and not as a hang.
    while (top < LAST && presses < 100) {
        // Six presses reach 6 * 260 = 1560. The seventh would reach 1820 and is cut to 1623.
        top = movedTop(top, ScrollMove::PageDown, TALL, VIEW);
        ++presses;
    }
    EXPECT_EQ(top, LAST);
    EXPECT_EQ(presses, 7);  // 1623 rows to go, 260 a press
}

TEST(PageScroll, APageNoTallerThanItsWindowNeverMoves) {
    for (ScrollMove move : {ScrollMove::LineDown, ScrollMove::PageDown, ScrollMove::Bottom, ScrollMove::LineUp}) {
        EXPECT_EQ(movedTop(0, move, VIEW, VIEW), 0);
    }
    EXPECT_EQ(wheeledTop(0, -WHEEL_NOTCH, VIEW, VIEW), 0);
}

TEST(PageScroll, AWheelNotchTowardsTheListenerShowsThreeLinesFurtherDown) {
    struct Case {
        int top, delta, wheeled;
    };
    // A negative delta makes the top grow. From 1613 a whole notch of 51 rows would give 1664,
    // which is cut to 1623.
    const Case cases[] = {
        {0, -WHEEL_NOTCH, 3 * LINE_STEP},  // towards the listener: further down the page
        {3 * LINE_STEP, WHEEL_NOTCH, 0},
        {0, WHEEL_NOTCH, 0},                // away at the top stays
        {0, -WHEEL_NOTCH / 3, LINE_STEP},   // a fine wheel's third of a notch: a line
        {LAST - 10, -WHEEL_NOTCH, LAST},    // stops at the end
        {0, -100 * WHEEL_NOTCH, LAST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.top) + " by " + std::to_string(c.delta));
        EXPECT_EQ(wheeledTop(c.top, c.delta, TALL, VIEW), c.wheeled);
    }
}

TEST(PageScroll, AThumbDraggedAnywhereIsKeptOnThePage) {
    EXPECT_EQ(keptTop(-5, TALL, VIEW), 0);
    EXPECT_EQ(keptTop(500, TALL, VIEW), 500);
    EXPECT_EQ(keptTop(TALL, TALL, VIEW), LAST);
}

TEST(PageScroll, TheArrowAndPageKeysAndHomeAndEndScroll) {
    EXPECT_EQ(keyScrollMove(KEY_UP), ScrollMove::LineUp);
    EXPECT_EQ(keyScrollMove(KEY_DOWN), ScrollMove::LineDown);
    EXPECT_EQ(keyScrollMove(KEY_PAGE_UP), ScrollMove::PageUp);
    EXPECT_EQ(keyScrollMove(KEY_PAGE_DOWN), ScrollMove::PageDown);
    EXPECT_EQ(keyScrollMove(KEY_HOME), ScrollMove::Top);
    EXPECT_EQ(keyScrollMove(KEY_END), ScrollMove::Bottom);
    EXPECT_EQ(keyScrollMove(0x1B), ScrollMove::None);  // Escape closes the window instead
    EXPECT_EQ(keyScrollMove(0x25), ScrollMove::None);  // left: the page has no width to scroll
}
