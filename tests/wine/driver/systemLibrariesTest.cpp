#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "captures.h"
#include "engineReport.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"

// The system libraries a player loads at their first call come from the system folder only:
// the same names lying beside the player, as in a Downloads folder, are never loaded.
namespace {

constexpr DWORD SONG_TIMEOUT_MS = 60000;
constexpr DWORD REPORT_TIMEOUT_MS = 60000;
const wchar_t PLAYER[] = L"tones-player.exe";
// Every library the player loads at its first call (cmake/delayLoad).
const wchar_t* const LOADED_AT_FIRST_CALL[] = {L"winmm.dll", L"msacm32.dll", L"ole32.dll", L"shell32.dll",
                                               L"wmvcore.dll"};

// A copy of the player in a folder of the stage, with the planted library (tests/wine/planted)
// beside it under each of those names; a planted library that is loaded leaves NAME.loaded.
class PlantedFolder {
public:
    PlantedFolder() : folder(rigPath(L"planted")) {
        CreateDirectoryW(folder.c_str(), nullptr);
        copied = CopyFileW(windowsBinPath(PLAYER).c_str(), player().c_str(), FALSE) != FALSE;
        for (const wchar_t* name : LOADED_AT_FIRST_CALL) {
            DeleteFileW(trace(name).c_str());
            copied = CopyFileW(windowsBinPath(L"tests\\wine\\planted.dll").c_str(), (folder + L"\\" + name).c_str(),
                               FALSE) && copied;
        }
    }

    std::wstring player() const { return folder + L"\\" + PLAYER; }

    // The planted names that were loaded, one line each.
    std::string loaded() const {
        std::string names;
        for (const wchar_t* name : LOADED_AT_FIRST_CALL)
            if (fileExists(trace(name))) names += std::string(name, name + wcslen(name)) + "\n";
        return names;
    }

    bool copied = false;

private:
    std::wstring trace(const wchar_t* name) const { return folder + L"\\" + name + L".loaded"; }

    std::wstring folder;
};

// Moves the stage's Windows Media runtime out of the system folder while it lives, as on a
// Windows "N" edition without its Media Feature Pack, and puts it back however the test ends:
// later tests on the same stage use the same prefix.
class WithoutWindowsMediaRuntime {
public:
    WithoutWindowsMediaRuntime() : path(systemFolder() + L"\\wmvcore.dll"), away(path + L".away") {
        removed = MoveFileExW(path.c_str(), away.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    ~WithoutWindowsMediaRuntime() {
        if (removed) MoveFileExW(away.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    WithoutWindowsMediaRuntime(const WithoutWindowsMediaRuntime&) = delete;
    WithoutWindowsMediaRuntime& operator=(const WithoutWindowsMediaRuntime&) = delete;

    bool removed = false;

private:
    static std::wstring systemFolder() {
        wchar_t folder[MAX_PATH] = {};
        GetSystemDirectoryW(folder, MAX_PATH);
        return folder;
    }

    std::wstring path;
    std::wstring away;
};

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

// Songs play and follow one another, and the band's pages open (the shell's library), while
// nothing planted beside the player is loaded.
TEST(SystemLibraries, NoneIsLoadedFromThePlayersFolderWhileTheAlbumPlays) {
    clearCaptures();
    DeleteFileW(rigPath(L"urls.log").c_str());
    PlantedFolder planted;
    ASSERT_TRUE(planted.copied);
    PlayerProcess player(PlayerProcess::FullPath{planted.player()});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    pickEntry(window, 5);
    // Song 5 plays out and song 1 follows it.
    EXPECT_TRUE(waitUntilHeard(1, 0.2, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    press(window, IDC_SOCIAL_BUTTON);
    EXPECT_TRUE(waitUntil([] { return !loggedAddresses().empty(); }, SONG_TIMEOUT_MS)) << "no page opened";

    EXPECT_TRUE(player.isRunning());
    EXPECT_EQ(waitForReport(player, 0), nullptr);
    EXPECT_EQ(planted.loaded(), "");
}

// Without the runtime every song needs, a pick shows the report naming it, and the player goes
// on: the window answers, the next pick is reported the same way, nothing is played, and the
// wmvcore.dll beside the player is not loaded in its place.
TEST(SystemLibraries, WithoutTheWindowsMediaRuntimeEachPickReportsItAndThePlayerGoesOn) {
    clearCaptures();
    PlantedFolder planted;
    ASSERT_TRUE(planted.copied);
    WithoutWindowsMediaRuntime withoutRuntime;
    ASSERT_TRUE(withoutRuntime.removed) << "the stage has no wmvcore.dll in its system folder to remove";
    PlayerProcess player(PlayerProcess::FullPath{planted.player()});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    for (int song : {3, 4}) {
        SCOPED_TRACE("song " + std::to_string(song));
        pickEntry(window, song);
        const HWND report = waitForReport(player, REPORT_TIMEOUT_MS);
        ASSERT_NE(report, nullptr) << "no report";
        EXPECT_EQ(narrow(reportLine(report, L"Expression: ")), "!\"No Windows Media Format runtime (wmvcore.dll) found\"");
        EXPECT_EQ(narrow(reportLine(report, L"File: ")), "MP3Player");
        goOn(report);
        EXPECT_FALSE(IsWindow(report)) << "the report stayed open";
        EXPECT_EQ(selectedEntry(window), song) << "the window did not answer";
    }
    EXPECT_TRUE(player.isRunning());
    EXPECT_TRUE(captureFiles().empty()) << "the device was opened";
    EXPECT_EQ(planted.loaded(), "");
}
