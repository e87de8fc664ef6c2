// The album's texts, read from the player's own string table, where the album writer put them.
#pragma once

#include <windows.h>

// How many songs the album holds, the main window's title, the song titles and the two web
// addresses; an absent string reads as empty. Before any window exists.
void loadAlbumTexts();

// The album's string of that identifier, kept for the life of the process; null where the album
// gives none.
const wchar_t* loadAlbumText(int id);
