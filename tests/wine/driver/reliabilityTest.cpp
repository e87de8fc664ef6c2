#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "probeClient.h"
#include "rig.h"

namespace {

// The quick album's longest song, decoded: 2 s of 16-bit stereo at 44100 Hz.
constexpr SIZE_T QUICK_LONGEST_SONG_BYTES = 2 * 176400;
// What a storm may add besides a song's buffer: far less than the 7 MB that keeping one short
// song's buffer per pick would, or a handle per pick.
constexpr SIZE_T STORM_SLACK_BYTES = 2 * 1024 * 1024;
constexpr unsigned long STORM_SLACK_HANDLES = 20;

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
    // Songs that decode in a moment: the storm is its picks, not the decoding of whole songs.
    PlayerProcess player(L"quick-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    ProbeClient probe(window);
    pickEntry(window, 1);
    // The first song is over in a moment: heard at all, from its start.
    ASSERT_TRUE(waitUntil([] {
        for (const auto& stretch : heardSongsInCaptures())
            if (stretch.song == 1 && stretch.startFraction < 0.1) return true;
        return false;
    }, 60000)) << describe(heardSongsInCaptures());
    const ProbeResourceUse before = resourceUse(probe);

    // Random entries, the heading among them, and last the long song, so that it is still playing
    // when looked at. No other pick is of that song: hearing it start proves the last pick won,
    // and its decoding, the storm's longest, is paid for once.
    constexpr int LAST_PICK = 3;
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> anyOtherEntry(0, 4);
    for (int pick = 0; pick < 199; ++pick) {
        const int entry = anyOtherEntry(random);
        postPickEntry(window, entry < LAST_PICK ? entry : entry + 1);
    }
    postPickEntry(window, LAST_PICK);

    // Answered only once the player has fetched every pick before it.
    ASSERT_EQ(probe.ask(PROBE_IDENTIFY, 240000).size(), sizeof(ProbeIdentity)) << "the player did not take all picks";
    EXPECT_TRUE(waitUntil([&] {
        const auto heard = heardSinceLastOpening();
        return selectedEntry(window) == LAST_PICK && !heard.empty() && heard.front().song == LAST_PICK &&
               heard.front().startFraction < 0.1;
    }, 60000)) << "selected " << selectedEntry(window) << "; " << describe(heardSinceLastOpening());
    EXPECT_TRUE(player.isRunning());

    // Some 170 songs decoded and dropped: what the player holds is what one song needs.
    const ProbeResourceUse after = resourceUse(probe);
    EXPECT_LE(after.privateBytes, before.privateBytes + QUICK_LONGEST_SONG_BYTES + STORM_SLACK_BYTES)
        << "before " << before.privateBytes << ", after " << after.privateBytes;
    EXPECT_LE(after.handles, before.handles + STORM_SLACK_HANDLES) << "before " << before.handles << ", after " << after.handles;
    std::printf("private bytes %lu -> %lu, handles %lu -> %lu\n", static_cast<unsigned long>(before.privateBytes),
                static_cast<unsigned long>(after.privateBytes), before.handles, after.handles);
}

TEST(Reliability, TenAlbumCyclesKeepMemoryAndHandlesLevel) {
    clearCaptures();
    // Short songs: fifty songs decoded and played, in seconds.
    PlayerProcess player(L"quick-player.exe");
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

    EXPECT_LE(afterLastCycle.privateBytes, afterFirstCycle.privateBytes + QUICK_LONGEST_SONG_BYTES)
        << "first " << afterFirstCycle.privateBytes << ", last " << afterLastCycle.privateBytes;
    EXPECT_LE(afterLastCycle.handles, afterFirstCycle.handles)
        << "first " << afterFirstCycle.handles << ", last " << afterLastCycle.handles;
    std::printf("private bytes %lu -> %lu, handles %lu -> %lu\n", static_cast<unsigned long>(afterFirstCycle.privateBytes),
                static_cast<unsigned long>(afterLastCycle.privateBytes), afterFirstCycle.handles, afterLastCycle.handles);
    EXPECT_GT(afterFirstCycle.privateBytes, 0u);
    EXPECT_GT(afterFirstCycle.handles, 0u);
}
