// The album's own captions without the platform: which of the album's caption sets applies for a
// language name, and how the texts it gives replace the built-in ones.
#pragma once

#include "captions.h"

// The string identifier of the album's first caption for a language name: the Italian set for
// the names applyLanguage takes for Italian, else the English one, which also stands when no
// language is recognised, as the English bitmaps do.
int albumCaptionBase(const wchar_t* languageName);

// After applyLanguage: points each caption the album gives at the album's text. loadText(id) is
// the album's string of that identifier, null where the album gives none; such a caption stays
// as it is.
template <typename LoadText>
void applyAlbumCaptions(const wchar_t* languageName, LoadText loadText) {
    const int base = albumCaptionBase(languageName);
    for (int index = 0; index < CAPTION_COUNT; ++index)
        if (const wchar_t* text = loadText(base + index)) *captionTable[index] = text;
}
