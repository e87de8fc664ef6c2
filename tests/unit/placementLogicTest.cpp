#include <gtest/gtest.h>

#include <string>

#include "placementLogic.h"

TEST(WindowPlacement, CentresAWindowOfItsOuterSizeTruncatingEachHalf) {
    struct Case {
        int desktopWidth, desktopHeight;
        WindowSize window;
        int left, top;
    };
    const Case cases[] = {
        {1280, 1024, {590, 300}, 345, 362},
        {1281, 1025, {590, 300}, 345, 362},  // odd desktop sizes: the half pixel is dropped
        {1366, 768, {590, 300}, 388, 234},
        {1023, 767, {590, 300}, 216, 233},
        {1280, 1024, {592, 304}, 344, 360},
        {1280, 1024, {591, 297}, 345, 364},  // odd window sizes: their half pixel is dropped too
        {589, 299, {590, 300}, -1, -1},       // smaller than the window: it overhangs the top-left corner
        {1, 1, {590, 300}, -295, -150},
        {0, 0, {590, 300}, -295, -150},
        {-1, -3, {590, 300}, -295, -151},     // toward zero, not down: -1 / 2 is 0, -3 / 2 is -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight) + " desktop, " +
                     std::to_string(c.window.width) + "x" + std::to_string(c.window.height) + " window");
        const WindowOrigin origin = centredWindowOrigin(c.desktopWidth, c.desktopHeight, c.window);
        EXPECT_EQ(origin.left, c.left);
        EXPECT_EQ(origin.top, c.top);
    }
}

// The frames the systems put around the player's windows (caption and fixed borders, as
// AdjustWindowRectEx gives them): the window grows by the frame, whatever its thickness.
TEST(WindowPlacement, AWindowIsItsPictureAndItsFrame) {
    struct Case {
        const char* system;
        FrameEdges frame;
        int extraWidth, extraHeight;
    };
    const Case cases[] = {
        {"Wine 8: caption 19, borders 3", {-3, -22, 3, 3}, 6, 25},
        {"Wine 10: caption 26, borders 3", {-3, -29, 3, 3}, 6, 32},
        {"Windows 10 at 96 DPI: caption 23, borders 3", {-3, -26, 3, 3}, 6, 29},
        {"padded borders of 4 more", {-7, -30, 7, 7}, 14, 37},
        {"uneven sides", {-1, -20, 5, 2}, 6, 22},
        {"no frame", {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        for (const WindowSize client : {MAIN_CLIENT_SIZE, SECONDARY_CLIENT_SIZE}) {
            const WindowSize outer = outerSize(client, c.frame);
            EXPECT_EQ(outer.width, client.width + c.extraWidth);
            EXPECT_EQ(outer.height, client.height + c.extraHeight);
        }
    }
}
