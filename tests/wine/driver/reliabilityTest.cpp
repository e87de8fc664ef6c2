#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "probeClient.h"
#include "rig.h"

namespace {

// The tones album's longest song, decoded: 4 s of 16-bit stereo at 44100 Hz.
constexpr SIZE_T ONE_SONG_BUFFER_BYTES = 4 * 176400;

ProbeResourceUse resourceUse(ProbeClient& probe) {
    const std::string answer = probe.ask(PROBE_RESOURCE_USE, 60000);
    EXPECT_EQ(answer.size(), sizeof(ProbeResourceUse)) << "the probe did not answer";
    ProbeResourceUse use = {};
    if (answer.size() == sizeof use) use = *reinterpret_cast<const ProbeResourceUse*>(answer.data());
    return use;
}

// The songs heard in the newest capture, that is since the device was last opened.
std::vector<HeardSong> heardSinceLastOpening() {
    const auto files = captureFiles();
    return files.empty() ? std::vector<HeardSong>() : heardSongs(readCapture(files.back()));
}

}  // namespace

TEST(Reliability, TwoHundredRapidPicksLeaveTheLastPickPlaying) {
    clearCaptures();
    PlayerProcess player(L"tones-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 1);
    ASSERT_TRUE(waitUntilHeard(1, 0.1, 60000)) << describe(heardSongsInCaptures());

    // Random entries, the heading among them; the last pick is the longest song, so that it is
    // still playing when looked at.
    constexpr int LAST_PICK = 3;
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> anyEntry(0, 5);
    for (int pick = 0; pick < 199; ++pick) postPickEntry(window, anyEntry(random));
    postPickEntry(window, LAST_PICK);

    // Answered only once the player has fetched every pick before it.
    ProbeClient probe(window);
    ASSERT_EQ(probe.ask(PROBE_IDENTIFY, 240000).size(), sizeof(ProbeIdentity)) << "the player did not take all picks";
    EXPECT_TRUE(waitUntil([&] {
        const auto heard = heardSinceLastOpening();
        return selectedEntry(window) == LAST_PICK && !heard.empty() && heard.front().song == LAST_PICK &&
               heard.front().startFraction < 0.1;
    }, 60000)) << "selected " << selectedEntry(window) << "; " << describe(heardSinceLastOpening());
    EXPECT_TRUE(player.isRunning());
}

TEST(Reliability, TenAlbumCyclesKeepMemoryAndHandlesLevel) {
    clearCaptures();
    PlayerProcess player(L"tones-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);

    pickEntry(window, 1);
    ProbeResourceUse afterFirstCycle = {};
    for (int cycle = 1; cycle <= 10; ++cycle) {
        SCOPED_TRACE(cycle);
        // Each cycle ends where the fifth song hands over to the first.
        ASSERT_TRUE(waitUntil([&] { return selectedEntry(window) == 5; }, 60000));
        ASSERT_TRUE(waitUntil([&] { return selectedEntry(window) == 1; }, 60000));
        if (cycle == 1) afterFirstCycle = resourceUse(probe);
    }
    const ProbeResourceUse afterLastCycle = resourceUse(probe);

    EXPECT_LE(afterLastCycle.privateBytes, afterFirstCycle.privateBytes + ONE_SONG_BUFFER_BYTES)
        << "first " << afterFirstCycle.privateBytes << ", last " << afterLastCycle.privateBytes;
    EXPECT_LE(afterLastCycle.handles, afterFirstCycle.handles)
        << "first " << afterFirstCycle.handles << ", last " << afterLastCycle.handles;
    std::printf("private bytes %lu -> %lu, handles %lu -> %lu\n", static_cast<unsigned long>(afterFirstCycle.privateBytes),
                static_cast<unsigned long>(afterLastCycle.privateBytes), afterFirstCycle.handles, afterLastCycle.handles);
    EXPECT_GT(afterFirstCycle.privateBytes, 0u);
    EXPECT_GT(afterFirstCycle.handles, 0u);
}
