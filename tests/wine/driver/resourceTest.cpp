/*
 * Loads built players as data and compares the resources they carry with the list that the song
 * count and the resource identifiers call for. Three nested enumeration callbacks, for types,
 * names and languages, hand the same set down until the innermost one fills it. The sets must be
 * equal, so a missing entry fails as an extra one does. The contents of the bitmaps, icon group,
 * manifest and version block are checked after that.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <tuple>

#include "albumSizes.h"
#include "resource.h"
#include "rig.h"

namespace {

constexpr WORD ENGLISH_US = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD ITALIAN = MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN);

using Entry = std::tuple<int, int, WORD>;  // type, identifier, language

BOOL CALLBACK addLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR found) {
    // Every entry is numbered; a named one shows up as -1 and fails the comparison.
    const int typeId = IS_INTRESOURCE(type) ? int(LOWORD(type)) : -1;
    const int nameId = IS_INTRESOURCE(name) ? int(LOWORD(name)) : -1;
    reinterpret_cast<std::set<Entry>*>(found)->emplace(typeId, nameId, language);
    // TRUE keeps the enumeration going; FALSE would cut the set short.
    return TRUE;
}

BOOL CALLBACK addName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    EnumResourceLanguagesW(module, type, name, addLanguage, found);
    return TRUE;
}

BOOL CALLBACK addType(HMODULE module, LPWSTR type, LONG_PTR found) {
    EnumResourceNamesW(module, type, addName, found);
    return TRUE;
}

class Executable {
public:
    // Maps the file for its resources only: none of the player's code runs.
    explicit Executable(const wchar_t* name)
        : module(LoadLibraryExW(windowsBinPath(name).c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Executable() { FreeLibrary(module); }

    std::set<Entry> entries() const {
        std::set<Entry> found;
        EnumResourceTypesW(module, addType, reinterpret_cast<LONG_PTR>(&found));
        return found;
    }

    // An entry that is not found gives an empty string, so callers check the size before they read
    // a structure from it. The bytes are copied and do not depend on the module staying loaded.
    std::string data(LPCWSTR type, int id, WORD language) const {
        const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
        if (!found) return {};
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        return std::string(bytes, SizeofResource(module, found));
    }

    HMODULE module;
};

std::set<Entry> expectedCatalogue() {
    std::set<Entry> expected;
    for (int n = 1; n <= SONG_COUNT; ++n) {
        expected.emplace(int(LOWORD(RT_RCDATA)), SONG_RESOURCE_BASE + n, ENGLISH_US);
        // Both pages of a song are filed as ENGLISH_US; the offset in the identifier tells them
        // apart, not the resource language. Song 2 thus adds one RCDATA entry and two bitmaps.
        for (int offset : {ITALIAN_BITMAP_OFFSET, ENGLISH_BITMAP_OFFSET})
            expected.emplace(int(LOWORD(RT_BITMAP)), IDB_LYRICS_BASE + n + offset, ENGLISH_US);
    }
    for (int offset : {ITALIAN_BITMAP_OFFSET, ENGLISH_BITMAP_OFFSET})
        expected.emplace(int(LOWORD(RT_BITMAP)), IDB_BAND + offset, ENGLISH_US);
    expected.emplace(int(LOWORD(RT_BITMAP)), IDB_SKIN, ENGLISH_US);
    expected.emplace(int(LOWORD(RT_GROUP_ICON)), IDI_APP, ENGLISH_US);
    for (int icon = 1; icon <= 6; ++icon) expected.emplace(int(LOWORD(RT_ICON)), icon, ENGLISH_US);
    expected.emplace(int(LOWORD(RT_MANIFEST)), IDR_MANIFEST, ENGLISH_US);
    expected.emplace(int(LOWORD(RT_VERSION)), IDR_VERSION, ITALIAN);
    // The album's texts: one block of sixteen strings, the title, the song titles and the addresses.
    expected.emplace(int(LOWORD(RT_STRING)), IDS_MAIN_WINDOW_TITLE / 16 + 1, ENGLISH_US);
    return expected;
}

void expectBitmap(const Executable& exe, int id, LONG width, LONG height) {
    const std::string data = exe.data(RT_BITMAP, id, ENGLISH_US);
    ASSERT_GE(data.size(), sizeof(BITMAPINFOHEADER)) << "bitmap " << id;
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(data.data());
    EXPECT_EQ(header.biWidth, width) << "bitmap " << id;
    // The sign counts too: a positive height means rows stored bottom up, so a top-down bitmap
    // fails here.
    EXPECT_EQ(header.biHeight, height) << "bitmap " << id;
    EXPECT_EQ(header.biBitCount, 24) << "bitmap " << id;
    EXPECT_EQ(header.biCompression, DWORD(BI_RGB)) << "bitmap " << id;
}

std::wstring versionString(const std::string& block, const wchar_t* name) {
    std::string copy = block;  // VerQueryValueW wants a block it may write to
    wchar_t* value = nullptr;
    UINT length = 0;
    // The strings sit under 0409, US English, and 04E4, code page 1252, although the version
    // resource itself is filed as Italian.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    // value points into copy, so the text must be copied out before copy goes. The fallback text
    // matches no expected string, so a missing name fails with a readable message.
    return VerQueryValueW(copy.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value
               ? std::wstring(value) : std::wstring(L"(missing)");
}

#pragma pack(push, 2)
// The fields add up to 14 bytes. Default alignment would pad the struct to 16, and each entry
// after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

void expectCatalogue(const wchar_t* player) {
    Executable exe(player);
    ASSERT_NE(exe.module, nullptr);
    EXPECT_EQ(exe.entries(), expectedCatalogue());

    expectBitmap(exe, IDB_SKIN, SKIN_WIDTH, SKIN_HEIGHT);
    for (int offset : {ITALIAN_BITMAP_OFFSET, ENGLISH_BITMAP_OFFSET}) {
        expectBitmap(exe, IDB_BAND + offset, PAGE_WIDTH, PAGE_HEIGHT);
        for (int n = 1; n <= SONG_COUNT; ++n) expectBitmap(exe, IDB_LYRICS_BASE + n + offset, PAGE_WIDTH, PAGE_HEIGHT);
    }

    const std::string group = exe.data(RT_GROUP_ICON, IDI_APP, ENGLISH_US);
    // A six-byte header comes before the entries; six sizes would make 6 + 6 * 14 = 90 bytes.
    ASSERT_EQ(group.size(), 6 + ICON_SIZE_COUNT * sizeof(IconGroupEntry));
    const auto* icons = reinterpret_cast<const IconGroupEntry*>(group.data() + 6);
    for (int i = 0; i < ICON_SIZE_COUNT; ++i) {
        // One byte cannot hold 256, so the icon format writes that width as 0; a 48 stays 48.
        EXPECT_EQ(icons[i].width ? icons[i].width : 256, ICON_SIZES[i]);
        EXPECT_EQ(icons[i].bitCount, 32);
        // These identifiers point at the RT_ICON entries, which the catalogue numbers from 1.
        EXPECT_EQ(icons[i].id, i + 1);
    }

    const std::string manifest = exe.data(RT_MANIFEST, IDR_MANIFEST, ENGLISH_US);
    for (const char* required : {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
                                 "processorArchitecture=\"x86\""})
        EXPECT_NE(manifest.find(required), std::string::npos) << required;
    for (const char* absent : {"requestedExecutionLevel", "dpiAware", "trustInfo"})
        EXPECT_EQ(manifest.find(absent), std::string::npos) << absent;

    const std::string version = exe.data(RT_VERSION, IDR_VERSION, ITALIAN);
    ASSERT_FALSE(version.empty());
    for (const wchar_t* name : {L"FileDescription", L"InternalName", L"OriginalFilename", L"ProductName"})
        EXPECT_EQ(versionString(version, name), L"Velmora Player EP1") << std::wstring(name).c_str();
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion"})
        EXPECT_EQ(versionString(version, name), L"1.0.0.0");
    std::string copy = version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path asks for the fixed part of the block. fixed points into copy, which has to
    // outlive the checks below.
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
}

}  // namespace

TEST(Resources, PlayerCarriesExactlyTheCatalogue) { expectCatalogue(L"velmora-player.exe"); }

TEST(Resources, SongsAreTheAlbumsFilesByteForByte) {
    expectCatalogue(L"tones-player.exe");
    Executable exe(L"tones-player.exe");
    for (int n = 1; n <= SONG_COUNT; ++n) {
        const std::string song = readFileBytes(albumPath(L"tones\\song" + std::to_wstring(n) + L".mp3"));
        // An empty file would equal the empty string that data gives for a missing resource, so it
        // must stop the test.
        ASSERT_FALSE(song.empty());
        // Compared inside EXPECT_TRUE so that a mismatch prints the song's number and not the
        // bytes of both songs.
        EXPECT_TRUE(exe.data(RT_RCDATA, SONG_RESOURCE_BASE + n, ENGLISH_US) == song) << "song " << n;
    }
}
