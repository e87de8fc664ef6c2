/*
 * Copies strings out of the executable's string table and points the shared titles and page
 * addresses at the copies. The songs are counted first, because that count bounds the title loop.
 * loadOrEmpty turns an absent string into an empty one.
 */
#include "albumTexts.h"

#include <cstring>

#include "albumSongsLogic.h"
#include "captions.h"
#include "playState.h"
#include "resource.h"
#include "webPages.h"

const wchar_t* mainWindowTitle = L"";
const wchar_t* songTitles[MOST_SONGS] = {};

const wchar_t* loadAlbumText(int id) {
    // With no buffer, LoadStringW points at the resource's own text, which has no terminator.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    // A missing string and an empty one both have length 0, so both count as absent.
    if (length <= 0 || text == nullptr) return nullptr;
    // A copy with its terminator, kept like the other start-up allocations.
    auto* copy = static_cast<wchar_t*>(LocalAlloc(LPTR, (length + 1) * sizeof(wchar_t)));
    if (copy == nullptr) return nullptr;
    // LPTR zeroed the block, so its last character is already the terminator: 5 characters take 6
    // places.
    std::memcpy(copy, text, length * sizeof(wchar_t));
    return copy;
}

namespace {

const wchar_t* loadOrEmpty(int id) {
    const wchar_t* text = loadAlbumText(id);
    return text != nullptr ? text : L"";
}

// Only looks the resource up, without loading it.
bool hasSong(int song) {
    return FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(SONG_RESOURCE_BASE + song), RT_RCDATA) != nullptr;
}

}  // namespace

void loadAlbumTexts() {
    songCount = countAlbumSongs(hasSong);
    mainWindowTitle = loadOrEmpty(IDS_MAIN_WINDOW_TITLE);
    for (int n = 1; n <= songCount; ++n) songTitles[n - 1] = loadOrEmpty(songTitleId(n));
    socialPageAddress = loadOrEmpty(IDS_SOCIAL_PAGE);
    playerPageAddress = loadOrEmpty(IDS_PLAYER_PAGE);
}
