#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "playerProcess.h"
#include "resource.h"
#include "rig.h"
#include "webAddresses.h"

namespace {

// The band's addresses are plain ASCII.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void press(HWND mainWindow, int button) { PostMessageW(GetDlgItem(mainWindow, button), BM_CLICK, 0, 0); }

}  // namespace

TEST(WebLinks, SocialNetworkOpensTheBandsSocialPageThenThePlayersPageAndLeavesTheBandWindow) {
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
    const std::vector<std::string> expected = {narrow(SOCIAL_PAGE_ADDRESS), narrow(PLAYER_PAGE_ADDRESS)};
    EXPECT_EQ(loggedAddresses(), expected);
    EXPECT_FALSE(waitUntil([] { return loggedAddresses().size() > 2; }, 3000)) << "more than the two addresses";
    EXPECT_TRUE(IsWindow(band) && IsWindowVisible(band)) << "the band window closed";
}
