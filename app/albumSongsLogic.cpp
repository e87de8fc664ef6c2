#include "albumSongsLogic.h"

int songTitleId(int song) {
    // The five-song table holds the web addresses and captions right after song 5's title.
    return (song <= SONG_COUNT ? IDS_SONG_TITLE_BASE : IDS_LATER_SONG_TITLE_BASE) + song;
}

void lyricsWindowClassName(int song, wchar_t (&name)[LYRICS_CLASS_NAME_LENGTH]) {
    const wchar_t prefix[] = L"Testo";
    int at = 0;
    for (; prefix[at] != L'\0'; ++at) name[at] = prefix[at];
    if (song >= 10) name[at++] = static_cast<wchar_t>(L'0' + song / 10);
    name[at++] = static_cast<wchar_t>(L'0' + song % 10);
    name[at] = L'\0';
}
