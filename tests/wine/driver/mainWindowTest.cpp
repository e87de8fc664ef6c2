/*
 * Runs the player as a separate process in each test and checks its main window from outside,
 * through window handles, messages and captured sound. Each test starts a PlayerProcess, waits for
 * the window of class myWindowClass and stops if none comes, since the later checks need the
 * handle. Fonts are asked of a probe, because a font handle means nothing in another process.
 * Going out of scope, the PlayerProcess ends a player still running, so a test that stops early
 * leaves none behind.
 */
#include <gtest/gtest.h>

#include "albumSizes.h"
#include "captures.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "probeClient.h"
#include "resource.h"
#include "rig.h"

namespace {

// Gives the control's rectangle in its parent's client coordinates. A null source window means
// screen coordinates, and the count of 2 treats the RECT as its two corner points.
RECT rectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Sent, not read from the window's own store: a combo box answers with its selected entry.
std::wstring sentText(HWND window) {
    // Zeroed first, so a window that does not answer gives an empty string. The 256 counts the
    // terminator, leaving 255 characters.
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// A window of the driver's own, to take the foreground away from the player.
class OtherWindow {
public:
    OtherWindow() {
        // STATIC is a class the system registers itself, so this window needs no window procedure
        // here.
        window = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~OtherWindow() { DestroyWindow(window); }
    HWND window;
};

}  // namespace

TEST(MainWindow, OpensCentredWithItsTitleAndNoSizingBorderOrMaximiseBox) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    EXPECT_EQ(windowText(window), L"Velmora Player");

    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // Compared with the whole mask, not with zero: WS_CAPTION is itself two bits, and a window
    // with only a border would pass a test for any of them.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    const LONG extendedStyle = GetWindowLongW(window, GWL_EXSTYLE);
    const LONG wanted = WS_EX_COMPOSITED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    EXPECT_EQ(extendedStyle & wanted, wanted);

    expectPlacedAtDesktopOrigin(window, SKIN_WIDTH, SKIN_HEIGHT);
}

TEST(MainWindow, HasTheSongListAndTheThreeButtonsInTheirPlaces) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    // Places are in the main window's client coordinates. There is no height, since a combo box
    // takes its own from its font; the buttons' height is checked after the loop.
    struct Control {
        int id;
        const wchar_t* className;
        const wchar_t* text;
        LONG style;
        int left, top, width;
    };
    const Control controls[] = {
        // The combo box hands WS_VSCROLL on to its drop-down part, which shows the scroll bar
        // only when the entries do not fit; six always do.
        // The rig runs Wine in an English (United States) locale, so the English set shows.
        {IDC_SONG_LIST, L"ComboBox", L"  Select demo Song >", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 6, 29, 375},
        {IDC_BAND_BUTTON, L"Button", L"The Rock Group", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 423, 68, 120},
        {IDC_SOCIAL_BUTTON, L"Button", L"Social Network", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 423, 148, 120},
        {IDC_LYRICS_BUTTON, L"Button", L"Text Songs", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 423, 108, 120},
    };
    for (const Control& expected : controls) {
        SCOPED_TRACE(expected.id);
        const HWND control = GetDlgItem(window, expected.id);
        ASSERT_NE(control, nullptr);
        // Window class names ignore case, so the comparison does too.
        EXPECT_EQ(_wcsicmp(windowClass(control).c_str(), expected.className), 0);
        EXPECT_EQ(sentText(control), expected.text);
        // The two masked bits may be set or not. Any other bit beyond the expected ones fails the
        // test.
        EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & ~(WS_TABSTOP | WS_CLIPSIBLINGS), expected.style);
        EXPECT_EQ(GetWindowLongW(control, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
        const RECT rect = rectInParent(control);
        EXPECT_EQ(rect.left, expected.left);
        EXPECT_EQ(rect.top, expected.top);
        EXPECT_EQ(rect.right - rect.left, expected.width);
    }
    for (int id : {IDC_BAND_BUTTON, IDC_SOCIAL_BUTTON, IDC_LYRICS_BUTTON})
        EXPECT_EQ(rectInParent(GetDlgItem(window, id)).bottom - rectInParent(GetDlgItem(window, id)).top, 32);


    ProbeClient probe(window);
    const std::string answer = probe.ask(PROBE_MAIN_CONTROLS);
    // Must come before the cast below: a shorter answer would be read past its end.
    ASSERT_EQ(answer.size(), sizeof(ProbeMainControls)) << "the probe did not answer";
    // Points into answer's own buffer, so answer has to outlive it.
    const auto& inside = *reinterpret_cast<const ProbeMainControls*>(answer.data());
    EXPECT_FALSE(inside.songList.hasFont) << "the song list keeps the system font";
    for (const ProbeControlFont* button : {&inside.bandButton, &inside.socialButton, &inside.lyricsButton}) {
        ASSERT_TRUE(button->hasFont);
        const LOGFONTW& font = button->font;
        // A positive height is that of the character cell; a negative one would be that of the
        // characters themselves.
        EXPECT_EQ(font.lfHeight, 15);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfEscapement, 0);
        EXPECT_EQ(font.lfOrientation, 0);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfItalic | font.lfUnderline | font.lfStrikeOut, 0);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfOutPrecision, OUT_OUTLINE_PRECIS);
        EXPECT_EQ(font.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(font.lfQuality, NONANTIALIASED_QUALITY);
        EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"");
    }
}

TEST(MainWindow, ListsTheHeadingThenTheFiveSongsWithTheHeadingSelectedAndFocused) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    // The heading is entry 0, so song n is entry n and no offset is needed when picking or
    // checking one.
    const std::vector<std::wstring> expected = {L"  Select demo Song >", L"  Brume d'Ottobre", L"  Vetro Sottile",
                                                L"  Rotta Polare",        L"  Lanterna Spenta", L"  Ultimo Segnale"};
    EXPECT_EQ(songListEntries(window), expected);
    EXPECT_EQ(selectedEntry(window), 0);
    EXPECT_EQ(focusOf(window), songListOf(window));
}

TEST(MainWindow, PlaysNothingUntilASongIsPicked) {
    // Comes before the player starts, or sound captured from an earlier test would count as this
    // one's.
    clearCaptures();
    PlayerProcess player(L"tones-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    // The loop has run its song-switch check many times over by the time these have gone through.
    for (int i = 0; i < 20; ++i) PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100 + i));
    DWORD_PTR result;
    // Zero means no answer within ten seconds, so a hung player fails here instead of hanging the
    // driver.
    ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &result), 0);

    // A pass takes the full three seconds, as silence can only be told by waiting; a song heard
    // ends the wait early and fails.
    EXPECT_FALSE(waitUntil([] { return !heardSongsInCaptures().empty(); }, 3000))
        << describe(heardSongsInCaptures());
    EXPECT_EQ(selectedEntry(window), 0);
}

TEST(MainWindow, RestoringTheMinimisedWindowBringsItToTheFront) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    // Posted, so the driver goes on without waiting for the player to handle it; the state is
    // polled for instead.
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(window) != FALSE; }, 10000));
    OtherWindow other;
    SetForegroundWindow(other.window);
    // The other window must really have the foreground first. Otherwise the last check could be
    // met by a player that had never lost it.
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == other.window; }, 10000));

    // Restored without activation, so that only the player itself can bring it to the front.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Both conditions are tested in one poll, so they have to hold together, not one after the
    // other.
    EXPECT_TRUE(waitUntil([&] { return !IsIconic(window) && GetForegroundWindow() == window; }, 10000))
        << "iconic " << IsIconic(window) << ", foreground " << GetForegroundWindow();
}

TEST(MainWindow, ClosingItEndsTheProcessWithExitCodeZero) {
    PlayerProcess player(L"velmora-player.exe");
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Zero can only come from the player's own exit: a timeout gives STILL_ACTIVE, which is 259.
    EXPECT_EQ(player.waitForExit(), 0u);
}
