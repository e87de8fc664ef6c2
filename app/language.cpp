#include "language.h"

#include <cstdint>

#include "albumCaptionsLogic.h"
#include "albumTexts.h"
#include "languageLogic.h"

namespace {

// Every installed layout, in a block kept for the life of the process like the other start-up
// allocations. Sets count to the number fetched; null when there is none.
HKL* fetchKeyboardLayouts(int& count) {
    count = GetKeyboardLayoutList(0, nullptr);
    if (count <= 0) return nullptr;
    auto* layouts = static_cast<HKL*>(LocalAlloc(LPTR, count * sizeof(HKL)));
    if (layouts == nullptr) return nullptr;
    // A layout removed between the two calls leaves fewer; the walk covers only those fetched.
    count = GetKeyboardLayoutList(count, layouts);
    return layouts;
}

}  // namespace

bool isActiveKeyboardLayout(HKL layout) {
    const HKL active = GetKeyboardLayout(0);
    return layout == active && layout != nullptr;
}

namespace {

// The language name of the deciding layout; empty when there is none or it cannot be named.
void nameInterfaceLanguage(wchar_t (&languageName)[LANGUAGE_NAME_LENGTH]) {
    languageName[0] = L'\0';
    int count = 0;
    const HKL* layouts = fetchKeyboardLayouts(count);
    if (layouts == nullptr) return;
    const int chosen = decidingLayoutIndex(layouts, count, isActiveKeyboardLayout);
    if (chosen == NO_LAYOUT) return;
    const LCID language = languageIdOfLayout(reinterpret_cast<std::uintptr_t>(layouts[chosen]));
    // A failed lookup counts as an empty name, which matches no language.
    if (GetLocaleInfoW(language, LOCALE_SISO639LANGNAME, languageName, LANGUAGE_NAME_LENGTH) == 0)
        languageName[0] = L'\0';
}

}  // namespace

void chooseInterfaceLanguage() {
    wchar_t languageName[LANGUAGE_NAME_LENGTH];
    nameInterfaceLanguage(languageName);
    // An empty name matches no language: the defaults stand.
    applyLanguage(languageName);
    applyAlbumCaptions(languageName, loadAlbumText);
}
