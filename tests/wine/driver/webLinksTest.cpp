/*
 * Presses the main window's band button, then its social button, and checks that the two addresses
 * stored in the player's strings are logged in order while the band window stays open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "albumStrings.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"

namespace {


}  // namespace

TEST(WebLinks, SocialNetworkOpensTheBandsSocialPageThenThePlayersPageAndLeavesTheBandWindow) {
    // The addresses the album writer put into this player.
    const std::vector<std::string> expected = {utf8(albumString(L"velmora-player.exe", IDS_SOCIAL_PAGE)),
                                               utf8(albumString(L"velmora-player.exe", IDS_PLAYER_PAGE))};
    // rfind from position 0 can match at the very start alone, so this is a prefix check that an
    // empty string fails.
    ASSERT_EQ(expected[0].rfind("https://", 0), 0u) << expected[0];
    ASSERT_EQ(expected[1].rfind("http://", 0), 0u) << expected[1];
    DeleteFileW(rigPath(L"urls.log").c_str());
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    press(window, IDC_BAND_BUTTON);
    const HWND band = player.waitForWindow(L"myParentClass2");
    ASSERT_NE(band, nullptr) << "no band window";

    press(window, IDC_SOCIAL_BUTTON);
    ASSERT_TRUE(waitUntil([] { return loggedAddresses().size() >= 2; }, 60000))
        << loggedAddresses().size() << " addresses opened";
    EXPECT_EQ(loggedAddresses(), expected);
    // Running out of time is the passing result here: the wait takes its full three seconds unless
    // a third address turns up.
    EXPECT_FALSE(waitUntil([] { return loggedAddresses().size() > 2; }, 3000)) << "more than the two addresses";
    EXPECT_TRUE(IsWindow(band) && IsWindowVisible(band)) << "the band window closed";
}
