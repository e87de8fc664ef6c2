// The language choice without the platform: which keyboard layout decides, and what a language
// name does to the caption table. The Windows side (language.h) fetches the layouts and names
// the language.
#pragma once

#include <cstdint>

// The language name buffer: an ISO 639 name and its terminator.
constexpr int LANGUAGE_NAME_LENGTH = 16;
// What decidingLayoutIndex gives for an empty list: no layout decides and the defaults stand.
constexpr int NO_LAYOUT = -1;

// The index of the layout that decides the language: the last one for which isActive holds,
// else the first one.
template <typename Layout, typename IsActive>
int decidingLayoutIndex(const Layout* layouts, int count, IsActive isActive) {
    if (count <= 0) return NO_LAYOUT;
    int chosen = 0;
    for (int index = 0; index < count; ++index)
        if (isActive(layouts[index])) chosen = index;
    return chosen;
}

// A layout handle's low word is the language identifier of its input language.
std::uint16_t languageIdOfLayout(std::uintptr_t layout);

// Points the captions and bitmapOffset at the Italian set for "it" or "ITA" and the English set
// for "en" or "ENG" (whole string, case-sensitive); any other name leaves the captions alone.
void applyLanguage(const wchar_t* languageName);

// True for "it" or "ITA" (whole string, case-sensitive), the names applyLanguage takes for Italian.
bool isItalianName(const wchar_t* languageName);
