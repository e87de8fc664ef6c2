/*
 * Opens two web addresses through the shell and checks that the log lists both in that order.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "rig.h"

namespace {

bool openAddress(const wchar_t* address) {
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // A failed open returns false instead of showing an error box that would wait for a user.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = address;
    info.nShow = SW_SHOW;
    return ShellExecuteExW(&info);
}

}  // namespace

TEST(WebAddresses, ReachTheLoggingHandlerInTheOrderTheyWereOpened) {
    DeleteFileW(rigPath(L"urls.log").c_str());
    ASSERT_TRUE(openAddress(L"https://social.example.org/velmora"));
    ASSERT_TRUE(openAddress(L"http://player.example.com/velmora"));
    // ShellExecuteExW can return before the handler has logged the address, so the log is polled.
    ASSERT_TRUE(waitUntil([] { return loggedAddresses().size() >= 2; }, 60000));
    EXPECT_EQ(loggedAddresses(), (std::vector<std::string>{"https://social.example.org/velmora",
                                                           "http://player.example.com/velmora"}));
}
