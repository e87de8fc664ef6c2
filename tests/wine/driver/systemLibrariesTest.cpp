#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <optional>
#include <string>
#include <vector>

#include "captures.h"
#include "engineReport.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "probeClient.h"
#include "resource.h"
#include "rig.h"

// The system libraries a player loads at their first call come from the system folder only:
// the same names lying beside the player, as in a Downloads folder, are never loaded.
namespace {

constexpr DWORD SONG_TIMEOUT_MS = 60000;
constexpr DWORD REPORT_TIMEOUT_MS = 60000;
const wchar_t PLAYER[] = L"tones-player.exe";
// The libraries the player loads at its first call (cmake/delayLoad), and those that the
// system's libraries look up by name in its process: the MP3 codec that the compression manager
// finds in its driver list, Wine's sound driver, the theme library. Of these, Wine 8 runs a
// planted wmvcore.dll's own code, and its own code for the rest, but names the file it found.
// ole32.dll is left out: Wine 8's own libraries (its media runtime among them) load theirs at
// their first call through ResolveDelayLoadedAPI, which looks in the player's folder first
// whatever the process has asked; Wine runs its own code for ole32 all the same.
const wchar_t* const PLANTED_NAMES[] = {L"winmm.dll",    L"msacm32.dll",  L"shell32.dll", L"wmvcore.dll",
                                        L"l3codeca.acm", L"winealsa.drv", L"uxtheme.dll"};

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A copy of the player in a folder of the stage, with the planted library (tests/wine/planted)
// beside it under each of these names; a planted library that is loaded leaves NAME.loaded.
class PlantedFolder {
public:
    PlantedFolder() : folder(rigPath(L"planted")) {
        CreateDirectoryW(folder.c_str(), nullptr);
        copied = CopyFileW(windowsBinPath(PLAYER).c_str(), player().c_str(), FALSE) != FALSE;
        for (const wchar_t* name : PLANTED_NAMES) {
            DeleteFileW(trace(name).c_str());
            copied = CopyFileW(windowsBinPath(L"tests\\wine\\planted.dll").c_str(), (folder + L"\\" + name).c_str(),
                               FALSE) && copied;
        }
    }

    std::wstring player() const { return folder + L"\\" + PLAYER; }

    // The planted names that were loaded, one line each.
    std::string loaded() const {
        std::string names;
        for (const wchar_t* name : PLANTED_NAMES)
            if (fileExists(trace(name))) names += std::string(name, name + wcslen(name)) + "\n";
        return names;
    }

    // The running program's modules that were found in this folder, but the program itself, one
    // line each: Wine may run code of its own for a library it finds here, but names the file.
    std::string modulesFoundHere(const PlayerProcess& program) const {
        std::string found;
        const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.id());
        HMODULE modules[1024] = {};
        DWORD bytes = 0;
        if (process && K32EnumProcessModules(process, modules, sizeof modules, &bytes)) {
            const std::wstring here = folder + L"\\";
            for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 1024; ++i) {
                wchar_t path[MAX_PATH] = {};
                K32GetModuleFileNameExW(process, modules[i], path, MAX_PATH);
                if (_wcsnicmp(path, here.c_str(), here.size()) == 0 && _wcsicmp(path, player().c_str()) != 0)
                    found += narrow(path) + "\n";
            }
        } else {
            found = "(the program's modules could not be listed)";
        }
        if (process) CloseHandle(process);
        return found;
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
    EXPECT_EQ(planted.modulesFoundHere(player), "");
}

// Whatever in the player's process loads a library by its bare name, as the compression manager
// loads the MP3 codec its driver list names, gets the system folder's: the search leaves out the
// player's folder from the start.
TEST(SystemLibraries, ALibraryLoadedByNameInThePlayersProcessComesFromTheSystemFolder) {
    PlantedFolder planted;
    ASSERT_TRUE(planted.copied);
    PlayerProcess player(PlayerProcess::FullPath{planted.player()});
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);

    ProbeClient probe(window);
    const std::string answer = probe.ask(PROBE_LOAD_BY_NAME);
    ASSERT_EQ(answer.size(), MAX_PATH * sizeof(wchar_t)) << "the probe did not answer";
    const std::wstring loaded(reinterpret_cast<const wchar_t*>(answer.data()));
    wchar_t systemFolder[MAX_PATH] = {};
    GetSystemDirectoryW(systemFolder, MAX_PATH);
    const std::wstring expected = std::wstring(systemFolder) + L"\\" + PROBE_LOADED_BY_NAME;
    EXPECT_EQ(_wcsicmp(loaded.c_str(), expected.c_str()), 0) << "loaded: \"" << narrow(loaded) << "\"";
}

// Without the runtime every song needs, a pick shows the report naming it, and the player goes
// on: the window answers, the next pick is reported the same way, nothing is played, and the
// wmvcore.dll beside the player is not loaded in its place. Nothing of it sticks: once the
// runtime is back, the next pick plays.
TEST(SystemLibraries, WithoutTheWindowsMediaRuntimeEachPickReportsItAndThePlayerGoesOn) {
    clearCaptures();
    PlantedFolder planted;
    ASSERT_TRUE(planted.copied);
    std::optional<WithoutWindowsMediaRuntime> withoutRuntime(std::in_place);
    ASSERT_TRUE(withoutRuntime->removed) << "the stage has no wmvcore.dll in its system folder to remove";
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

    withoutRuntime.reset();
    pickEntry(window, 2);
    EXPECT_TRUE(waitUntilHeard(2, 0.2, SONG_TIMEOUT_MS)) << describe(heardSongsInCaptures());
    EXPECT_EQ(waitForReport(player, 0), nullptr);
    EXPECT_EQ(planted.loaded(), "");
}
