/*
 * Reads strings out of a built program's resources and converts them to UTF-8.
 */
#include "albumStrings.h"

#include <windows.h>

#include "rig.h"

std::wstring albumString(const std::wstring& program, int id) {
    // Loaded as data, so none of the program's code runs.
    const HMODULE module = LoadLibraryExW(windowsBinPath(program).c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return L"";
    wchar_t text[4096] = {};
    const int length = LoadStringW(module, id, text, static_cast<int>(sizeof text / sizeof text[0]));
    FreeLibrary(module);
    // A missing string gives length 0, and so an empty result.
    return std::wstring(text, length > 0 ? length : 0);
}

std::string utf8(const std::wstring& text) {
    // The first call only measures; with an explicit length no terminator is counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}
