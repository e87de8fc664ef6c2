#include "systemLibraries.h"

#include <windows.h>

#include <delayimp.h>

#include <string>

namespace {

bool onlySystemFolderSearched = false;

std::wstring systemFolderPath(const char* name) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return L"";
    std::wstring path(folder, length);
    path += L'\\';
    for (const char* c = name; *c; ++c) path += static_cast<wchar_t>(*c);  // the names are ASCII
    return path;
}

HMODULE loadFromSystemFolder(const char* name) {
    const std::wstring path = systemFolderPath(name);
    if (path.empty()) return nullptr;
    // Where the search is not limited, the library's own imports are then looked for beside it,
    // in the system folder, rather than beside the player.
    return LoadLibraryExW(path.c_str(), nullptr, onlySystemFolderSearched ? 0 : LOAD_WITH_ALTERED_SEARCH_PATH);
}

// delayimp asks before it loads a library: given none, it would look for the bare name along
// the search path, the player's folder first where the search is not limited.
FARPROC WINAPI beforeDelayLoad(unsigned notice, PDelayLoadInfo load) {
    if (notice != dliNotePreLoadLibrary) return nullptr;
    HMODULE library = loadFromSystemFolder(load->szDll);
    // Not in the system folder: the player's own image stands in, which exports none of the
    // library's functions, so the call fails as for a missing library and nothing else is tried.
    if (!library) library = GetModuleHandleW(nullptr);
    return reinterpret_cast<FARPROC>(library);
}

}  // namespace

// Read by delayimp's helper (mingw-w64's libmingwex), which keeps its own, empty, only when the
// program defines none.
PfnDliHook __pfnDliNotifyHook2 = beforeDelayLoad;

void searchOnlyTheSystemFolder() {
    using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    onlySystemFolderSearched = setDefaultDllDirectories && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool systemLibraryPresent(const char* name) {
    // A loaded library is found by its name among the process's modules, with no search at all.
    return GetModuleHandleA(name) != nullptr || loadFromSystemFolder(name) != nullptr;
}
