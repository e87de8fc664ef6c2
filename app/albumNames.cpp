// The texts that name the album. Compiled into each player on its own, with its album's
// albumNames.h, while the rest of the shell is shared by every player.
#include "albumNames.h"
#include "captions.h"

const wchar_t mainWindowTitle[] = ALBUM_PLAYER_TITLE;

const wchar_t* const songTitles[SONG_COUNT] = {
    ALBUM_SONG1_TITLE, ALBUM_SONG2_TITLE, ALBUM_SONG3_TITLE, ALBUM_SONG4_TITLE, ALBUM_SONG5_TITLE,
};
