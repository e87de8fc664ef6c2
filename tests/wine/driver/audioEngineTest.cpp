#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <fstream>

#include "captures.h"
#include "decodedSound.h"
#include "engineReport.h"
#include "playerProcess.h"
#include "probeClient.h"
#include "rig.h"

// The audio engine driven by a bare host program (tests/wine/songHost) built around each test
// album: it starts the song given on its command line, and the engine's own end-of-song notice
// moves it on. Bounds are generous: every Windows process runs under emulation here.
namespace {

constexpr DWORD SONG_TIMEOUT_MS = 120000;
constexpr DWORD REPORT_TIMEOUT_MS = 60000;
constexpr UINT SELECT_SONG_MESSAGE = WM_APP + 1;  // the host's stand-in for the song list
constexpr UINT STARTED_PCM_SIZE_MESSAGE = WM_APP + 2;

struct SongHost {
    SongHost(const std::wstring& album, int song)
        : process(L"tests\\wine\\song-host-" + album + L".exe", std::to_wstring(song)),
          window(process.waitForWindow(L"songHostWindow")) {}
    PlayerProcess process;
    HWND window;
};

// The memory the program holds (its working set): every buffer it keeps was written to.
std::size_t processMemory(const PlayerProcess& program) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.id());
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    const bool known = process && K32GetProcessMemoryInfo(process, &counters, sizeof counters);
    if (process) CloseHandle(process);
    return known ? counters.WorkingSetSize : 0;
}

bool waitForCaptures(std::size_t count, DWORD timeoutMs = SONG_TIMEOUT_MS) {
    return waitUntil([&] { return captureFiles().size() >= count; }, timeoutMs);
}

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The pcmSize that the host's n-th start (from 0) gave the device; -1 when it has not started.
long long startedPcmSize(const SongHost& host, unsigned n) {
    DWORD_PTR size = 0;
    if (!SendMessageTimeoutW(host.window, STARTED_PCM_SIZE_MESSAGE, n, 0, SMTO_ABORTIFHUNG, REPORT_TIMEOUT_MS,
                             &size))
        return -1;
    return static_cast<LRESULT>(size) == -1 ? -1 : static_cast<long long>(static_cast<std::uint32_t>(size));
}

// The test songs that end in 100 ms of a 6 kHz tone: at least 95 ms of it must be heard.
constexpr long END_TONE_HERTZ = 6000;
constexpr long END_TONE_HEARD_FRAMES = 44100 * 95 / 1000;

// Plays the album from song 1 to song 5 in the host, and compares what each song gave the device
// and what was heard with mpg123's decode of the whole song: the same length, the same sound
// from the first sample frame to the last, and silence after.
void expectEverySongPlaysWhole(const std::wstring& album, bool endsInTone = false) {
    clearCaptures();
    SongHost host(album, 1);
    ASSERT_NE(host.window, nullptr);
    ASSERT_TRUE(waitForCaptures(6)) << "songs 1 to 5 each opened the device, then song 1 again";

    const auto files = captureFiles();
    for (int song = 1; song <= 5; ++song) {
        SCOPED_TRACE(narrow(album) + " song " + std::to_string(song));
        const Pcm reference = referenceDecode(album, song);
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(startedPcmSize(host, song - 1), static_cast<long long>(reference.size() * sizeof(std::int16_t)))
            << "the device gets exactly what the codec gave";
        const Pcm captured = readCapture(files[song - 1]);
        const HeardComparison heard = compareWithReference(captured, reference);
        EXPECT_TRUE(heard.whole()) << summary(heard);
        if (endsInTone)
            EXPECT_GE(highToneFrames(captured, END_TONE_HERTZ), END_TONE_HEARD_FRAMES)
                << "the end tone was cut: " << highToneFrames(captured, END_TONE_HERTZ) * 1000 / 44100 << " ms heard";
    }
}

// Answers every report with "go on" until the host's loop has finished with the song; the
// expressions reported. The probe answers from the host's GUI thread when that thread fetches
// the question: inside a report's own loop while the report shows, else once the song's load
// has ended, the load being synchronous.
std::vector<std::wstring> goOnThroughReports(const SongHost& host) {
    std::vector<std::wstring> expressions;
    ProbeClient probe(host.window);
    for (int answered = 0; answered < 20; ++answered) {
        if (probe.ask(PROBE_IDENTIFY, REPORT_TIMEOUT_MS).empty()) {
            ADD_FAILURE() << "the host's GUI thread fetched no message within the time";
            break;
        }
        const HWND report = waitForReport(host.process, 0);
        if (!report) break;
        expressions.push_back(reportLine(report, L"Expression: "));
        goOn(report);
    }
    return expressions;
}

// Takes the MP3 codec out of the prefix's driver list while it lives, and puts the list back as
// it was however the test ends: later tests on the same stage use the same prefix. Wine looks the codec up in
// system.ini each time a conversion stream is opened.
class WithoutMp3Codec {
public:
    WithoutMp3Codec() : path(systemIniPath()), original(readFileBytes(path)) {
        std::string edited = original;
        const auto at = edited.find(MP3_CODEC_LINE);
        if (at == std::string::npos) return;
        edited.erase(at, edited.find('\n', at) + 1 - at);
        removed = write(edited);
    }
    ~WithoutMp3Codec() {
        if (removed) write(original);
    }
    WithoutMp3Codec(const WithoutMp3Codec&) = delete;
    WithoutMp3Codec& operator=(const WithoutMp3Codec&) = delete;

    bool removed = false;

private:
    static constexpr const char* MP3_CODEC_LINE = "msacm.l3acm=l3codeca.acm";

    static std::wstring systemIniPath() {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        return std::wstring(windows) + L"\\system.ini";
    }

    bool write(const std::string& content) const {
        std::ofstream file(path.c_str(), std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        return static_cast<bool>(file);
    }

    std::wstring path;
    std::string original;
};

}  // namespace

// Each song reaches the device whole: all that the codec gives for its whole blocks, the frame
// of the encoder's tag and its delay and padding included, as mpg123 decodes the same blocks.
TEST(DecodedSongs, TestAlbumSongsPlayToTheirLastSound) { expectEverySongPlaysWhole(L"tones"); }

// Whatever tells the song's length, the reader's Duration is never what the codec gives: lame's
// Xing header (VBR) or Info frame (CBR) leave out the encoder's delay and padding, and without
// them the Duration is an estimate from the bitrate. A cover picture and tags are not sound.
TEST(DecodedSongs, SongsOfEveryEncodingPlayToTheirLastSound) { expectEverySongPlaysWhole(L"encodings"); }

// The last bytes of a song, past its last whole block, and what the codec still holds at its end
// are sound too: a song that ends on a high tone is heard to the tone's end, however it is made.
TEST(DecodedSongs, SongsThatEndInAToneAreHeardToItsEnd) { expectEverySongPlaysWhole(L"end-tones", true); }

// Song 2 is a whole MP3 under one block (four frames, 418 bytes); song 4 claims to last seven
// hours. Neither stops the album: each plays what it holds, and the next song follows.
TEST(SongEnd, SongsUnderOneBlockOrBoastingOfTheirLengthDoNotStopTheAlbum) {
    clearCaptures();
    SongHost host(L"under-block", 1);
    ASSERT_NE(host.window, nullptr);
    // The fifth start is song 5's: songs 1 to 4 have each played out.
    ASSERT_TRUE(waitUntil([&] { return startedPcmSize(host, 4) != -1; }, 2 * SONG_TIMEOUT_MS))
        << "the album stopped after " << captureFiles().size() << " device openings";
    EXPECT_TRUE(waitForCaptures(5)) << "each song opened the device";
    EXPECT_EQ(waitForReport(host.process, 0), nullptr);

    const auto files = captureFiles();
    for (int song = 1; song <= 4 && song <= static_cast<int>(files.size()); ++song) {
        SCOPED_TRACE("song " + std::to_string(song));
        const Pcm reference = referenceDecode(L"under-block", song);
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(startedPcmSize(host, song - 1), static_cast<long long>(reference.size() * sizeof(std::int16_t)));
        const HeardComparison heard = compareWithReference(readCapture(files[song - 1]), reference);
        EXPECT_TRUE(heard.whole()) << summary(heard);
    }
}

// Song 2 is 33 KB of a song with 4000 bytes of free-format frame headers after it, one every 4
// bytes, which the song check takes. It plays its sound, no more than its bytes hold at the lowest
// bitrate (a frame in 104 bytes), and the next song follows.
TEST(SongEnd, FreeFormatHeadersAfterASongDoNotStopTheAlbum) {
    clearCaptures();
    SongHost host(L"free-sync", 2);
    ASSERT_NE(host.window, nullptr);
    // Song 4's start: songs 2 and 3 have played out.
    ASSERT_TRUE(waitUntil([&] { return startedPcmSize(host, 2) != -1; }, 2 * SONG_TIMEOUT_MS))
        << "the album stopped after " << captureFiles().size() << " device openings";
    EXPECT_EQ(waitForReport(host.process, 0), nullptr);

    const std::size_t songBytes = fileSize(albumPath(L"free-sync\\song2.mp3"));
    ASSERT_GT(songBytes, 4000u);
    const long long most = static_cast<long long>((songBytes / 104 + 1) * 1152 * 4);
    EXPECT_LE(startedPcmSize(host, 0), most);
    const auto files = captureFiles();
    ASSERT_GE(files.size(), 2u);
    const Pcm reference = referenceDecode(L"free-sync", 2);
    ASSERT_FALSE(reference.empty());
    EXPECT_TRUE(holdsReference(readCapture(files[0]), reference)) << "song 2's sweep was heard";
    EXPECT_TRUE(holdsReference(readCapture(files[1]), referenceDecode(L"free-sync", 3))) << "song 3 followed";
}

TEST(SongEnd, StartsTheNextSongFromFiveBackToOne) {
    clearCaptures();
    SongHost host(L"tones", 4);
    ASSERT_NE(host.window, nullptr);
    ASSERT_TRUE(waitForCaptures(5)) << "the fifth opening shows the fourth song has played";

    const auto files = captureFiles();
    const int expected[] = {4, 5, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(holdsReference(readCapture(files[i]), referenceDecode(L"tones", expected[i]))) << "device opening " << i + 1 << " should play song " << expected[i];
    }
}

// A song the codec cannot take as it is opened is named in the report; the user may go on.
TEST(FormatReport, NamesWhatTheSongLacksAndGoesOnWhenTold) {
    const struct {
        int song;
        const wchar_t* expression;
    } cases[] = {
        {2, L"inputFormat->nChannels == 2"},         // mono
        {3, L"inputFormat->nSamplesPerSec == 44100"},  // 48000 Hz
        {4, L"inputFormat->nSamplesPerSec == 44100"},  // MPEG-2 at 22050 Hz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("song " + std::to_string(c.song));
        clearCaptures();
        SongHost host(L"faulty-format", c.song);
        const HWND report = waitForReport(host.process, REPORT_TIMEOUT_MS);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(narrow(reportLine(report, L"Expression: ")), narrow(c.expression));
        EXPECT_EQ(narrow(reportLine(report, L"File: ")), "MP3Player");
        EXPECT_GT(std::stoi(reportLine(report, L"Line: ")), 0);
        EXPECT_NE(reportLine(report, L"Program: ").find(L"song-host-faulty-format.exe"), std::wstring::npos);

        goOn(report);
        EXPECT_TRUE(waitForCaptures(1)) << "the decode went on and the song was started";
        EXPECT_EQ(waitForReport(host.process, 0), nullptr) << "one report for the song";
        EXPECT_TRUE(host.process.isRunning());
    }
}

TEST(FormatReport, EndsTheProgramWhenTold) {
    SongHost host(L"faulty-format", 2);
    const HWND report = waitForReport(host.process, REPORT_TIMEOUT_MS);
    ASSERT_NE(report, nullptr);
    endProgram(report);
    EXPECT_EQ(host.process.waitForExit(REPORT_TIMEOUT_MS), 3u);
}

// Only the explicit choice ends the program: however else the user closes the report, the
// decode goes on and the song plays.
TEST(FormatReport, GoesOnHoweverElseItIsClosed) {
    const struct {
        const char* way;
        void (*close)(HWND);
    } cases[] = {
        {"the go-on button", goOn},
        {"Escape", pressEscape},
        {"the close box", clickCloseBox},
        {"Alt+F4", pressAltF4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        clearCaptures();
        SongHost host(L"faulty-format", 2);
        const HWND report = waitForReport(host.process, REPORT_TIMEOUT_MS);
        ASSERT_NE(report, nullptr);
        c.close(report);
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(report); }, REPORT_TIMEOUT_MS)) << "the report stayed open";
        // Whichever comes first: the song starts, or the program ends.
        waitUntil([&] { return !captureFiles().empty() || !host.process.isRunning(); }, SONG_TIMEOUT_MS);
        EXPECT_TRUE(host.process.isRunning()) << "the program ended";
        EXPECT_EQ(captureFiles().size(), 1u) << "the decode went on and the song was started";
    }
}

TEST(FormatReport, ConformingSongsWithTagsRaiseNone) {
    clearCaptures();
    SongHost host(L"faulty-format", 5);
    ASSERT_TRUE(waitForCaptures(2)) << "song 5, with ID3v2 and ID3v1 tags, played out and song 1 started";
    EXPECT_EQ(waitForReport(host.process, 0), nullptr);
    const Pcm reference = referenceDecode(L"faulty-format", 5);
    EXPECT_EQ(startedPcmSize(host, 0), static_cast<long long>(reference.size() * sizeof(std::int16_t)));
    const HeardComparison heard = compareWithReference(readCapture(captureFiles()[0]), reference);
    EXPECT_TRUE(heard.whole()) << summary(heard);
}

// Songs that are not MP3 files end their load without a crash and without opening the device;
// the program goes on.
TEST(FaultySongs, NeitherCrashNorPlay) {
    const struct {
        int song;
        const char* reports;
    } cases[] = {
        {2, "(wmSyncReader->OpenStream(mp3Stream)) == 0\n"},  // noise bytes
        {4, ""},                                                // no bytes: not even decoded
        {5, "(wmSyncReader->OpenStream(mp3Stream)) == 0\n"},  // 300 bytes, under one block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("song " + std::to_string(c.song));
        clearCaptures();
        SongHost host(L"faulty-data", c.song);
        ASSERT_NE(host.window, nullptr);
        std::string reports;
        for (const auto& expression : goOnThroughReports(host)) reports += narrow(expression) + "\n";
        EXPECT_EQ(reports, c.reports);
        EXPECT_TRUE(host.process.isRunning());
        EXPECT_TRUE(captureFiles().empty()) << "the device was opened";
    }
}

// A song cut off in the middle of a frame is still an MP3 file: what it holds plays, to its last
// whole frame, and nothing is reported.
TEST(FaultySongs, TruncatedSongPlaysWhatItHolds) {
    clearCaptures();
    SongHost host(L"faulty-data", 3);
    const Pcm reference = referenceDecode(L"faulty-data", 3);
    ASSERT_TRUE(waitForCaptures(1));
    // The finished device stays open and plays silence, so wait for a second past the song.
    const std::size_t oneSecondMore = reference.size() * 2 + 176400;
    ASSERT_TRUE(waitUntil([&] { return fileSize(captureFiles()[0]) > oneSecondMore; }, SONG_TIMEOUT_MS));
    EXPECT_EQ(waitForReport(host.process, 0), nullptr);
    EXPECT_TRUE(host.process.isRunning());

    EXPECT_EQ(startedPcmSize(host, 0), static_cast<long long>(reference.size() * sizeof(std::int16_t)));
    const HeardComparison heard = compareWithReference(readCapture(captureFiles()[0]), reference);
    EXPECT_TRUE(heard.whole()) << summary(heard);
}

// With no MP3 codec the new song cannot be decoded: the report says so, and the song that was
// playing goes on to its end undisturbed.
TEST(MissingCodec, ReportsItAndThePreviousSongPlaysOn) {
    clearCaptures();
    SongHost host(L"tones", 3);  // the longest song, so it still plays when the next is picked
    ASSERT_NE(host.window, nullptr);
    ASSERT_TRUE(waitForCaptures(1));

    WithoutMp3Codec withoutCodec;
    ASSERT_TRUE(withoutCodec.removed) << "the prefix's system.ini names no MP3 codec to remove";
    PostMessageW(host.window, SELECT_SONG_MESSAGE, 1, 0);
    const HWND report = waitForReport(host.process, REPORT_TIMEOUT_MS);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(narrow(reportLine(report, L"Expression: ")), "!\"No ACM filter found capable of decoding MP3\"");
    goOn(report);

    // Song 3's end moves the selection on to song 2, whose load fails the same way.
    const HWND nextReport = waitForReport(host.process, SONG_TIMEOUT_MS);
    ASSERT_NE(nextReport, nullptr) << "song 3 did not come to its end";
    EXPECT_EQ(captureFiles().size(), 1u) << "the device was never reopened";
    const HeardComparison heard =
        compareWithReference(readCapture(captureFiles()[0]), referenceDecode(L"tones", 3));
    EXPECT_TRUE(heard.whole()) << "song 3 played to its end: " << summary(heard);
    goOn(nextReport);
}

// The report runs a message loop of its own, which takes the wake-up click that the end of the
// playing song posts. Answered only once that song has played out, the report must still leave
// the album going on: the next song's load follows (and fails the same way).
TEST(MissingCodec, ASongThatEndsWhileTheReportIsOpenIsFollowedByTheNext) {
    clearCaptures();
    SongHost host(L"tones", 3);
    ASSERT_NE(host.window, nullptr);
    ASSERT_TRUE(waitForCaptures(1));

    WithoutMp3Codec withoutCodec;
    ASSERT_TRUE(withoutCodec.removed) << "the prefix's system.ini names no MP3 codec to remove";
    PostMessageW(host.window, SELECT_SONG_MESSAGE, 1, 0);
    const HWND report = waitForReport(host.process, REPORT_TIMEOUT_MS);
    ASSERT_NE(report, nullptr);
    // The finished device stays open and plays silence: a second past the song, it has ended.
    const std::size_t songBytes = referenceDecode(L"tones", 3).size() * sizeof(std::int16_t);
    ASSERT_TRUE(waitUntil([&] { return fileSize(captureFiles()[0]) > songBytes + 176400; }, SONG_TIMEOUT_MS))
        << "song 3 did not come to its end";
    ASSERT_TRUE(IsWindow(report)) << "the report closed by itself";
    goOn(report);

    const HWND nextReport = waitForReport(host.process, REPORT_TIMEOUT_MS);
    ASSERT_NE(nextReport, nullptr) << "the song after song 3 was never loaded";
    EXPECT_EQ(narrow(reportLine(nextReport, L"Expression: ")), "!\"No ACM filter found capable of decoding MP3\"");
    goOn(nextReport);
}

// Stopping a song and picking one again, over and over, does not keep a buffer per stop: under
// Wine the stop's close succeeds with the buffer still queued, and the next start must still
// release that buffer although its own close finds the device gone.
TEST(StopAndPick, KeepsNoBufferOfAStoppedSong) {
    clearCaptures();
    SongHost host(L"long-second", 2);  // 12 s of PCM, 2 MB a copy
    ASSERT_NE(host.window, nullptr);
    ASSERT_TRUE(waitForCaptures(1));
    const std::size_t songBuffer = referenceDecode(L"long-second", 2).size() * sizeof(std::int16_t);

    const auto stopAndPick = [&](int times) {
        for (int i = 0; i < times; ++i) {
            const std::size_t opened = captureFiles().size();
            PostMessageW(host.window, SELECT_SONG_MESSAGE, 0, 0);
            PostMessageW(host.window, SELECT_SONG_MESSAGE, 2, 0);
            if (!waitForCaptures(opened + 1)) return false;
        }
        return true;
    };
    ASSERT_TRUE(stopAndPick(1));  // everything a stop and a pick touch is loaded
    const std::size_t before = processMemory(host.process);
    constexpr int STOPS = 6;
    ASSERT_TRUE(stopAndPick(STOPS));
    const std::size_t after = processMemory(host.process);
    ASSERT_GT(before, 0u);
    // Keeping each stopped song's buffer would add STOPS buffers; the emulator's own memory
    // moves by a buffer or so.
    EXPECT_LT(after, before + songBuffer * STOPS / 2)
        << "grew by " << (static_cast<long long>(after) - static_cast<long long>(before)) / 1024 << " KB over " << STOPS << " stops; one song's buffer is " << songBuffer / 1024 << " KB";
}
