#include <gtest/gtest.h>

#include <cstdlib>

#include "albumStrings.h"
#include "captures.h"
#include "decodedSound.h"
#include "playerProcess.h"
#include "playerWindow.h"
#include "resource.h"
#include "rig.h"
#include "secondaryWindowPixels.h"

// The player built from a band's folder of ordinary files (tests/album/make-band-folder.sh,
// prepared by tools/convert/prepare-album.js): it carries the band's names, songs and pictures.
namespace {

// The player and the album it was written from; another player of the same folder (the one the
// maker page makes in a browser) is tested the same way by naming both in the environment.
std::wstring fromEnvironment(const wchar_t* name, const wchar_t* otherwise) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? value : otherwise;
}
const std::wstring BAND_PLAYER = fromEnvironment(L"VELMORA_BAND_PLAYER", L"band-player.exe");
const std::wstring BAND_ALBUM = fromEnvironment(L"VELMORA_BAND_ALBUM", L"band");
constexpr DWORD ALBUM_TIMEOUT_MS = 180000;  // five songs of 2 to 3 s, each decoded under emulation

// The folder's album.conf and tracks.txt, as the band wrote them.
const wchar_t BAND[] = L"\u00d8rkenb\u00e5t \"Echo\"";
const std::vector<std::wstring> TITLES = {
    L"  Caf\u00e9 \"Noir\"",
    L"  Back\\slash Blues",
    L"  \u00dcn\u00efcode \u2013 \u307b\u3057 \u2713 \U0001F3B8",
    L"  100% \\x41 Real",
    L"  A title so very long that it cannot possibly fit into the song list",
};

std::wstring versionString(const std::wstring& program, const wchar_t* name) {
    const std::wstring path = windowsBinPath(program);
    std::string block(GetFileVersionInfoSizeW(path.c_str(), nullptr), '\0');
    wchar_t* value = nullptr;
    UINT length = 0;
    if (block.empty() || !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()))
        return L"(no version block)";
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    return VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value
               ? std::wstring(value) : std::wstring(L"(missing)");
}

}  // namespace

TEST(Band, PlayerShowsTheBandsTitlesInTheListAndItsNameOnTheWindow) {
    PlayerProcess player(BAND_PLAYER);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr) << "no main window appeared";
    EXPECT_EQ(windowText(window), std::wstring(BAND) + L" Player") << utf8(windowText(window));

    const auto entries = songListEntries(window);
    ASSERT_EQ(entries.size(), 1 + TITLES.size());
    for (size_t n = 1; n <= TITLES.size(); ++n)
        EXPECT_EQ(entries[n], TITLES[n - 1]) << "song " << n << ": " << utf8(entries[n]);

    // As the album writer put them into the player's string table.
    EXPECT_EQ(albumString(BAND_PLAYER, IDS_MAIN_WINDOW_TITLE), windowText(window));
    for (int n = 1; n <= SONG_COUNT; ++n)
        EXPECT_EQ(albumString(BAND_PLAYER, IDS_SONG_TITLE_BASE + n), entries[n]) << "song " << n;
}

TEST(Band, VersionBlockNamesTheBand) {
    EXPECT_EQ(versionString(BAND_PLAYER, L"CompanyName"), BAND);
    EXPECT_EQ(versionString(BAND_PLAYER, L"LegalCopyright"), std::wstring(L"Copyright (C) 2025 ") + BAND);
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"InternalName", L"OriginalFilename"})
        EXPECT_EQ(versionString(BAND_PLAYER, name), std::wstring(BAND) + L" Player (F\u00f8rste Lys)")
            << utf8(name);
    EXPECT_EQ(versionString(BAND_PLAYER, L"FileVersion"), L"1.0.0.0");
}

// Songs 1 to 4 were a 48 kHz mono WAV, a FLAC, a 32 kHz Ogg and an MPEG-2 MP3; song 5 was
// already in the player's format. Each plays whole, to its last sound, as mpg123 decodes the
// converted file.
TEST(Band, PlayerPlaysEverySongWholeAsConverted) {
    clearCaptures();
    PlayerProcess player(BAND_PLAYER);
    const HWND window = player.waitForWindow(L"myWindowClass");
    ASSERT_NE(window, nullptr);
    pickEntry(window, 1);
    ASSERT_TRUE(waitUntil([] { return captureFiles().size() >= 6; }, ALBUM_TIMEOUT_MS))
        << "songs 1 to 5 each opened the device, then song 1 again; heard " << describe(heardSongsInCaptures());

    const auto files = captureFiles();
    for (int song = 1; song <= 5; ++song) {
        SCOPED_TRACE("song " + std::to_string(song));
        const HeardComparison heard =
            compareWithReference(readCapture(files[song - 1]), referenceDecode(BAND_ALBUM, song));
        ASSERT_GT(heard.referenceFrames, 0);
        EXPECT_TRUE(heard.whole()) << summary(heard);
    }
}

TEST(Band, PlayerCarriesTheConvertedPictures) {
    std::vector<std::pair<int, std::wstring>> bitmaps = {{IDB_SKIN, L"skin.bmp"},
                                                         {IDB_BAND + ITALIAN_BITMAP_OFFSET, L"band-it.bmp"},
                                                         {IDB_BAND + ENGLISH_BITMAP_OFFSET, L"band-en.bmp"}};
    for (int n = 1; n <= SONG_COUNT; ++n) {
        bitmaps.emplace_back(IDB_LYRICS_BASE + n + ITALIAN_BITMAP_OFFSET, L"lyrics" + std::to_wstring(n) + L"-it.bmp");
        bitmaps.emplace_back(IDB_LYRICS_BASE + n + ENGLISH_BITMAP_OFFSET, L"lyrics" + std::to_wstring(n) + L"-en.bmp");
    }
    for (const auto& [id, file] : bitmaps) {
        SCOPED_TRACE(utf8(file));
        const Picture carried = bitmapOfProgram(BAND_PLAYER, id);
        const Picture converted = bitmapFile(albumPath(BAND_ALBUM + L"\\" + file));
        ASSERT_FALSE(converted.pixels.empty()) << "the converted file cannot be read";
        EXPECT_EQ(carried.width, converted.width);
        EXPECT_EQ(carried.height, converted.height);
        EXPECT_TRUE(carried.pixels == converted.pixels) << "bitmap " << id;
    }
}
