/*
 * Starts a player, hooks the probe into the thread that owns its window and checks that the answer
 * names that process, that thread and the player's own module.
 */
#include <gtest/gtest.h>

#include "playerProcess.h"
#include "probeClient.h"

TEST(Probe, AnswersFromInsideThePlayersGuiThread) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    ProbeClient probe(window);
    const std::string answer = probe.ask(PROBE_IDENTIFY);
    // Fatal, since a timed-out question gives an empty string, too short for the cast below.
    ASSERT_EQ(answer.size(), sizeof(ProbeIdentity)) << "the probe did not answer";
    const auto& identity = *reinterpret_cast<const ProbeIdentity*>(answer.data());
    EXPECT_EQ(identity.processId, player.id());
    EXPECT_EQ(identity.threadId, GetWindowThreadProcessId(window, nullptr));
    const std::wstring module = identity.moduleName;
    EXPECT_NE(module.find(L"velmora-player.exe"), std::wstring::npos) << "module: " << std::string(module.begin(), module.end());
}
