/*
 * Starts the player, checks its main window's title, then asks it to close and expects exit code
 * 0.
 */
#include <gtest/gtest.h>

#include "playerProcess.h"

TEST(MainWindow, OpensWithItsTitleAndClosesWithExitCodeZero) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    EXPECT_EQ(windowText(window), L"Velmora Player");

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
}
