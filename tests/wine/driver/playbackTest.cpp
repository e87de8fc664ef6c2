/*
 * Drives the player through its song list and judges the result by the sound captured from it.
 * Each test clears the captures before it starts a player, so the stretches it reads are its own.
 * It then picks an entry, waits until enough of a song has been heard, and checks the order of the
 * stretches and where in the song each began and ended. Entry 0 is the heading and entry n is song
 * n, so the same numbers serve for picks and for heard songs.
 */
#include <gtest/gtest.h>

#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "rig.h"

// The tones album's songs last 2, 3, 4, 3 and 2 seconds; the rig plays about four times faster
// than real time, so every bound below leaves room for the decoder under emulation.
namespace {

// This bounds the waiting time on the clock, whereas the seconds given to waitUntilHeard are
// lengths of captured sound.
constexpr DWORD SONG_TIMEOUT_MS = 60000;
// A fraction of the song: for the third song, 4 seconds long, it allows 0.4 seconds. The tests use
// 1 - AT_THE_START, or 0.9, in the same way for having reached the end.
constexpr double AT_THE_START = 0.1;  // how far into a song its first heard stretch may begin

// The stretches of `song` heard, in order.
std::vector<HeardSong> stretchesOf(int song) {
    // A song that was interrupted or restarted shows up as several stretches, so a single one
    // means that it played without a break. The captures are read anew on each call.
    std::vector<HeardSong> found;
    for (const auto& stretch : heardSongsInCaptures())
        if (stretch.song == song) found.push_back(stretch);
    return found;
}

// A tones player just started, and its main window.
struct Started {
    // Members are initialised in the order they are declared, so the player must stay above the
    // window that is looked up through it. When the test ends, the player's destructor ends the
    // process.
    PlayerProcess player{L"tones-player.exe"};
    HWND window = player.waitForWindow(L"myWindowClass");
};

}  // namespace

TEST(Playback, PickingTheThirdSongPlaysItFromItsBeginning) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    pickEntry(started.window, 3);
    ASSERT_TRUE(waitUntilHeard(3, 0.5, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    const auto heard = heardSongsInCaptures();
    // The first stretch being song 3 shows that nothing else sounded before the pick. The wait
    // above has already made sure that the list is not empty.
    EXPECT_EQ(heard.front().song, 3) << describe(heard);
    EXPECT_LT(heard.front().startFraction, AT_THE_START) << describe(heard);
    EXPECT_EQ(selectedEntry(started.window), 3);
}

TEST(Playback, PickingThePlayingSongAgainDoesNotRestartIt) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    pickEntry(started.window, 3);
    ASSERT_TRUE(waitUntilHeard(3, 0.3, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    // Sends the same selection and notification again while the song is under way; a restart would
    // show as a second stretch of song 3.
    pickEntry(started.window, 3);
    // Song 4 follows song 3, so hearing it means that the third song's stretch is complete and its
    // end can be checked.
    ASSERT_TRUE(waitUntilHeard(4, 0.1, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());

    const auto third = stretchesOf(3);
    ASSERT_EQ(third.size(), 1u) << describe(heardSongsInCaptures());
    EXPECT_LT(third[0].startFraction, AT_THE_START);
    EXPECT_GT(third[0].endFraction, 1 - AT_THE_START) << "played to its end in one stretch";
}

TEST(Playback, OpeningAndClosingTheDropDownDoesNotDisturbTheSong) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    pickEntry(started.window, 3);
    ASSERT_TRUE(waitUntilHeard(3, 0.3, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    const HWND list = songListOf(started.window);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    // Makes sure that the list really was open before it is closed again; otherwise the test could
    // pass without having disturbed anything.
    ASSERT_TRUE(waitUntil([&] { return SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 10000));
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(waitUntilHeard(4, 0.1, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());

    const auto third = stretchesOf(3);
    ASSERT_EQ(third.size(), 1u) << describe(heardSongsInCaptures());
    EXPECT_GT(third[0].endFraction, 1 - AT_THE_START);
}

TEST(Playback, TheHeadingStopsTheSongAndALaterPickStartsItFromItsBeginning) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    pickEntry(started.window, 3);
    ASSERT_TRUE(waitUntilHeard(3, 0.3, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    pickEntry(started.window, 0);
    ASSERT_TRUE(waitForCapturesToSettle(10000)) << "the sound did not stop";
    const auto stopped = heardSongsInCaptures();
    // Exactly one stretch: song 3 up to the moment of the heading's pick, about 0.3 seconds or a
    // little more into its 4.
    ASSERT_EQ(stopped.size(), 1u) << describe(stopped);
    EXPECT_LT(stopped[0].endFraction, 1 - AT_THE_START) << "stopped before its end";
    // No next song follows a stopped one.
    EXPECT_FALSE(waitUntil([] { return heardSongsInCaptures().size() > 1; }, 2000)) << describe(heardSongsInCaptures());

    pickEntry(started.window, 3);
    // The stopped stretch stays in the captures, so the restarted song is the second one, at index
    // 1.
    ASSERT_TRUE(waitUntil([] { return heardSongsInCaptures().size() > 1; }, SONG_TIMEOUT_MS));
    const auto restarted = heardSongsInCaptures();
    EXPECT_EQ(restarted[1].song, 3) << describe(restarted);
    EXPECT_LT(restarted[1].startFraction, AT_THE_START) << describe(restarted);
}

TEST(Playback, WhenASongEndsTheListMovesOnAndTheNextSongPlaysFromFiveBackToOne) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    pickEntry(started.window, 4);
    // The waits follow the order in which the selection should move: from 4 to 5, then past the
    // last song to 1, skipping the heading at 0.
    ASSERT_TRUE(waitUntil([&] { return selectedEntry(started.window) == 5; }, SONG_TIMEOUT_MS));
    ASSERT_TRUE(waitUntil([&] { return selectedEntry(started.window) == 1; }, SONG_TIMEOUT_MS));
    ASSERT_TRUE(waitUntilHeard(1, 0.3, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());

    const auto heard = heardSongsInCaptures();
    ASSERT_GE(heard.size(), 3u) << describe(heard);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].song, std::vector<int>({4, 5, 1})[i]) << describe(heard);
        EXPECT_LT(heard[i].startFraction, AT_THE_START) << describe(heard);
    }
    // Only the first two songs must have reached their ends; the third stretch is checked when it
    // has barely begun.
    EXPECT_GT(heard[0].endFraction, 1 - AT_THE_START) << describe(heard);
    EXPECT_GT(heard[1].endFraction, 1 - AT_THE_START) << describe(heard);
}

TEST(Playback, TheKeyboardPicksTheSongBelowTheHeading) {
    clearCaptures();
    Started started;
    ASSERT_NE(started.window, nullptr);

    // The list has the focus from start-up: the down arrow selects the first song.
    const HWND list = songListOf(started.window);
    // The last argument packs the key's details: a repeat count of 1, and for the release also the
    // two top bits, which say that the key was down and is now going up.
    PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(list, WM_KEYUP, VK_DOWN, 0xC0000001);
    ASSERT_TRUE(waitUntilHeard(1, 0.3, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    EXPECT_EQ(heardSongsInCaptures().front().song, 1);
}
