#include <gtest/gtest.h>

#include "placementLogic.h"

TEST(WindowPlacement, CentresTheMainWindowTruncatingEachHalf) {
    struct Case {
        int desktopWidth, desktopHeight, left, top;
    };
    const Case cases[] = {
        {1280, 1024, 345, 362},
        {1281, 1025, 345, 362},   // odd sizes: the half pixel is dropped
        {1366, 768, 388, 234},
        {1023, 767, 216, 233},
        {589, 299, -1, -1},        // smaller than the window: it overhangs the top-left corner
        {1, 1, -295, -150},
        {0, 0, -295, -150},
        {-1, -3, -295, -151},      // toward zero, not down: -1 / 2 is 0, -3 / 2 is -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
        const WindowOrigin origin = centredWindowOrigin(c.desktopWidth, c.desktopHeight);
        EXPECT_EQ(origin.left, c.left);
        EXPECT_EQ(origin.top, c.top);
    }
}
