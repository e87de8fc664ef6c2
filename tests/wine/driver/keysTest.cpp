#include <gtest/gtest.h>

#include <vector>

#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "processWindow.h"
#include "resource.h"
#include "rig.h"
#include "songSound.h"
#include "systemInput.h"

// The keyboard, typed through the system's input as a person types, on the steady album's
// songs, which last 10 s each: long enough for every key of a step to land within one song,
// short enough that the next song's coming is waited for.
namespace {

const wchar_t PLAYER[] = L"steady-player.exe";
// Safety nets: a song of 10 s heard through, or a window, under emulation on a busy machine.
constexpr DWORD SONG_TIMEOUT_MS = 90000;
constexpr DWORD WINDOW_TIMEOUT_MS = 60000;
constexpr DWORD SETTLE_TIMEOUT_MS = 10000;
constexpr DWORD SILENCE_MS = 2000;  // how long a stopped player is watched for a start it should not make
constexpr double AT_THE_START = 0.1;

// The song first heard at each opening of the device, in order (0 where nothing was heard yet).
// Every start opens the device: a song started for however short a time has an opening of its own.
std::vector<int> songsStarted() {
    std::vector<int> songs;
    for (const auto& file : captureFiles()) {
        const auto heard = heardSongs(readCapture(file));
        songs.push_back(heard.empty() ? 0 : heard.front().song);
    }
    return songs;
}

// How the song of the opening `index` was heard, from where it began.
HeardSong startOf(size_t index) {
    const auto files = captureFiles();
    if (index >= files.size()) return {};
    const auto heard = heardSongs(readCapture(files[index]));
    return heard.empty() ? HeardSong{} : heard.front();
}

std::string describeStarts() {
    std::string text = "songs started:";
    for (int song : songsStarted()) text += " " + std::to_string(song);
    return text + "; " + describe(heardSongsInCaptures());
}

// Waits until `count` openings have been made and the last of them is heard.
bool waitForStarts(size_t count) {
    return waitUntil([&] {
        const auto songs = songsStarted();
        return songs.size() >= count && songs.back() != 0;
    }, SONG_TIMEOUT_MS);
}

bool listDropped(HWND window) { return SendMessageW(songListOf(window), CB_GETDROPPEDSTATE, 0, 0) != 0; }

bool focusShown(HWND control) {
    return (SendMessageW(control, BM_GETSTATE, 0, 0) & BST_FOCUS) != 0 &&
           (SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

bool waitForFocus(HWND window, int controlId) {
    return waitUntil([&] { return focusOf(window) == GetDlgItem(window, controlId); }, WINDOW_TIMEOUT_MS);
}

// A steady player started, in front, with the second song playing.
struct PlayingTheSecondSong {
    PlayingTheSecondSong() {
        clearCaptures();
        window = player.waitForWindow(L"myWindowClass");
        if (!window || !bringToFront(window)) return;
        pickEntry(window, 2);
        ready = waitForStarts(1);
    }
    PlayerProcess player{PLAYER};
    HWND window = nullptr;
    bool ready = false;
};

}  // namespace

TEST(Keys, TheOpenedListStartsOnlyTheSongItClosesOnAndEscapeKeepsTheSongThatPlayed) {
    struct Case {
        const char* keys;
        std::vector<WORD> typed;
        int shownOnClosing;
        std::vector<int> started;  // each opening's song, the one that followed included
    };
    const std::vector<WORD> elevenDowns(11, VK_DOWN);
    std::vector<WORD> elevenDownsThenEnter = elevenDowns;
    elevenDownsThenEnter.push_back(VK_RETURN);
    for (const Case& c : {Case{"eleven times Down, then Enter", elevenDownsThenEnter, 5, {2, 5, 1}},
                          Case{"End, then Escape", {VK_END, VK_ESCAPE}, 2, {2, 3}}}) {
        SCOPED_TRACE(c.keys);
        PlayingTheSecondSong playing;
        ASSERT_TRUE(playing.ready) << describeStarts();
        const HWND window = playing.window;

        typeKey(VK_F4);
        ASSERT_TRUE(waitUntil([&] { return listDropped(window); }, WINDOW_TIMEOUT_MS)) << "F4 does not open the list";
        for (WORD key : c.typed) typeKey(key);
        ASSERT_TRUE(waitUntil([&] { return !listDropped(window); }, WINDOW_TIMEOUT_MS)) << "the list stays open";
        EXPECT_EQ(selectedEntry(window), c.shownOnClosing);

        ASSERT_TRUE(waitForStarts(c.started.size())) << describeStarts();
        EXPECT_EQ(songsStarted(), c.started) << describeStarts();
        for (size_t i = 1; i < c.started.size(); ++i)
            EXPECT_LT(startOf(i).startFraction, AT_THE_START) << "opening " << i << "; " << describeStarts();
        if (c.started[1] == 3) EXPECT_GT(startOf(0).endFraction, 1 - AT_THE_START) << "song 2 played to its end";
    }
}

// The mouse as before: a click on an entry of the opened list starts that song.
TEST(Mouse, AClickOnAnEntryOfTheOpenedListStartsIt) {
    PlayingTheSecondSong playing;
    ASSERT_TRUE(playing.ready) << describeStarts();
    const HWND window = playing.window;

    typeKey(VK_F4);
    HWND dropped = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dropped = findProcessWindow(playing.player.id(), L"ComboLBox")) != nullptr; },
                          WINDOW_TIMEOUT_MS)) << "the list does not open";
    constexpr int ENTRY = 4;
    const int itemHeight = static_cast<int>(SendMessageW(dropped, LB_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(SendMessageW(dropped, LB_GETTOPINDEX, 0, 0));
    POINT entry = {itemHeight, (ENTRY - top) * itemHeight + itemHeight / 2};
    ClientToScreen(dropped, &entry);
    clickAt(entry);

    ASSERT_TRUE(waitUntil([&] { return !listDropped(window); }, WINDOW_TIMEOUT_MS)) << "the list stays open";
    EXPECT_EQ(selectedEntry(window), ENTRY);
    ASSERT_TRUE(waitForStarts(3)) << describeStarts();
    EXPECT_EQ(songsStarted(), (std::vector<int>{2, ENTRY, ENTRY + 1})) << describeStarts();
    EXPECT_LT(startOf(1).startFraction, AT_THE_START) << describeStarts();
}

TEST(Keys, ArrowKeysHeldDownOnTheClosedListStartOnlyTheSongTheyStopOn) {
    struct Case {
        const char* keys;
        WORD key;
        int presses;
        std::vector<int> started;
    };
    for (const Case& c : {Case{"Down held for three entries from the heading", VK_DOWN, 3, {3, 4}},
                          Case{"End", VK_END, 1, {5, 1}}}) {
        SCOPED_TRACE(c.keys);
        clearCaptures();
        PlayerProcess player(PLAYER);
        const HWND window = player.waitForWindow(L"myWindowClass");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(bringToFront(window));
        ASSERT_TRUE(waitForFocus(window, IDC_SONG_LIST)) << "the list has not the focus from start-up";

        holdKey(c.key, c.presses);
        ASSERT_TRUE(waitForStarts(c.started.size())) << describeStarts();
        EXPECT_EQ(songsStarted(), c.started) << describeStarts();
        EXPECT_LT(startOf(0).startFraction, AT_THE_START) << describeStarts();
        EXPECT_GT(startOf(0).endFraction, 1 - AT_THE_START) << describeStarts();
    }
}

TEST(Keys, TabAndShiftTabMoveTheShownFocusAndEnterOrSpacePressTheFocusedButtonEscapeClosesItsWindow) {
    PlayingTheSecondSong playing;
    ASSERT_TRUE(playing.ready) << describeStarts();
    const HWND window = playing.window;

    struct Step {
        bool backwards;
        int focused;
    };
    for (const Step& step : {Step{false, IDC_BAND_BUTTON}, Step{false, IDC_LYRICS_BUTTON},
                             Step{false, IDC_SOCIAL_BUTTON}, Step{false, IDC_SONG_LIST},
                             Step{true, IDC_SOCIAL_BUTTON}, Step{true, IDC_LYRICS_BUTTON}}) {
        SCOPED_TRACE(testing::Message() << (step.backwards ? "Shift+Tab to " : "Tab to ") << step.focused);
        step.backwards ? typeShiftTab() : typeKey(VK_TAB);
        ASSERT_TRUE(waitForFocus(window, step.focused)) << "focus on " << focusOf(window);
        if (step.focused != IDC_SONG_LIST) EXPECT_TRUE(focusShown(GetDlgItem(window, step.focused)));
    }

    struct Press {
        const char* how;
        bool shiftTabFirst;  // from the button the last press left the focus on
        WORD key;
        const wchar_t* opens;
        int button;
    };
    for (const Press& press : {Press{"Enter on the lyrics button", false, VK_RETURN, L"Testo2", IDC_LYRICS_BUTTON},
                               Press{"Space on the band button", true, VK_SPACE, L"myParentClass2", IDC_BAND_BUTTON}}) {
        SCOPED_TRACE(press.how);
        if (press.shiftTabFirst) typeShiftTab();
        ASSERT_TRUE(waitForFocus(window, press.button));
        typeKey(press.key);
        HWND opened = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (opened = findProcessWindow(playing.player.id(), press.opens)) != nullptr; },
                              WINDOW_TIMEOUT_MS));
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == opened; }, WINDOW_TIMEOUT_MS));
        typeKey(VK_ESCAPE);
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(opened); }, WINDOW_TIMEOUT_MS)) << "Escape does not close it";
        EXPECT_TRUE(waitForFocus(window, press.button)) << "the focus does not come back to the button";
    }

    // The song played on under the windows, and the next one came.
    ASSERT_TRUE(waitForStarts(2)) << describeStarts();
    EXPECT_EQ(songsStarted(), (std::vector<int>{2, 3})) << describeStarts();
    EXPECT_GT(startOf(0).endFraction, 1 - AT_THE_START) << describeStarts();
}

TEST(Keys, MediaKeysGoRoundTheAlbumStopAndStartTheStoppedSongAgain) {
    PlayingTheSecondSong playing;
    ASSERT_TRUE(playing.ready) << describeStarts();
    const HWND window = playing.window;

    struct Step {
        const char* what;
        WORD key;        // typed; 0: the application command is posted, as a remote's arrives
        int song;        // the song that starts, 0 when the sound stops
    };
    const Step steps[] = {
        {"next", VK_MEDIA_NEXT_TRACK, 3},
        {"previous", VK_MEDIA_PREV_TRACK, 2},
        {"previous", VK_MEDIA_PREV_TRACK, 1},
        {"previous on the first song goes round to the last", VK_MEDIA_PREV_TRACK, 5},
        {"next on the last song goes round to the first", VK_MEDIA_NEXT_TRACK, 1},
        {"stop", VK_MEDIA_STOP, 0},
        {"play/pause while stopped starts the stopped song again", VK_MEDIA_PLAY_PAUSE, 1},
        {"play/pause while a song plays stops it", VK_MEDIA_PLAY_PAUSE, 0},
        {"a remote's play/pause, the command itself", 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t before = songsStarted().size();
        if (step.key)
            typeKey(step.key);
        else
            PostMessageW(window, WM_APPCOMMAND, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(0, FAPPCOMMAND_OEM | APPCOMMAND_MEDIA_PLAY_PAUSE));
        if (step.song) {
            ASSERT_TRUE(waitForStarts(before + 1)) << describeStarts();
            EXPECT_EQ(songsStarted().back(), step.song) << describeStarts();
            EXPECT_LT(startOf(before).startFraction, AT_THE_START) << describeStarts();
            EXPECT_EQ(selectedEntry(window), step.song);
        } else {
            ASSERT_TRUE(waitForCapturesToSettle(SETTLE_TIMEOUT_MS)) << "the sound did not stop";
            EXPECT_EQ(selectedEntry(window), 0) << "the list shows the heading, as when it stops the song";
            EXPECT_FALSE(waitUntil([&] { return songsStarted().size() > before; }, SILENCE_MS)) << describeStarts();
        }
    }

    // The album goes on from the last song started.
    const size_t before = songsStarted().size();
    ASSERT_TRUE(waitForStarts(before + 1)) << describeStarts();
    EXPECT_EQ(songsStarted().back(), 2) << describeStarts();
}
