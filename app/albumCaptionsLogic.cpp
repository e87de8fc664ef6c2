/*
 * Picks the album's caption base with the same name test applyLanguage uses.
 */
#include "albumCaptionsLogic.h"

#include "languageLogic.h"

int albumCaptionBase(const wchar_t* languageName) {
    return isItalianName(languageName) ? IDS_ITALIAN_CAPTIONS : IDS_ENGLISH_CAPTIONS;
}
