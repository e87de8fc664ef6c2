// Finding a song among the executable's resources and decoding it into the player.
#include "MP3Player.h"

#include <cstring>

int loadSongResource(std::uint32_t resourceId) {
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(resourceId & 0xFFFF), RT_RCDATA);
    if (!found) return 0;
    const HGLOBAL loaded = LoadResource(self, found);
    if (!loaded) return 0;
    const void* bytes = LockResource(loaded);
    const DWORD size = SizeofResource(self, found);
    if (!bytes || size == 0) return 0;

    // The decoder gets a private copy; the resource image stays untouched.
    BYTE* songBytes = static_cast<BYTE*>(LocalAlloc(LMEM_ZEROINIT, size));
    HRESULT decoded = E_OUTOFMEMORY;
    if (songBytes) {
        std::memcpy(songBytes, bytes, size);
        decoded = mp3Player.decodeFromMemory(songBytes, size);
        LocalFree(songBytes);
    }
    FreeResource(loaded);
    return decoded == S_OK ? 1 : 0;
}
