// The album's names: the song list's entries, the main window's title and the version block's
// texts. These are the EP's; a player built from a band's folder finds that folder's own
// albumNames.h (made by tools/prepare-album.sh) first on its include path.
#pragma once

#define ALBUM_PLAYER_TITLE L"Velmora Player"
#define ALBUM_COMPANY_NAME L"Velmora"
#define ALBUM_PRODUCT_NAME L"Velmora Player EP1"
#define ALBUM_COPYRIGHT L"Copyright (C) 2026 Velmora"
#define ALBUM_SONG1_TITLE L"  Brume d'Ottobre"
#define ALBUM_SONG2_TITLE L"  Vetro Sottile"
#define ALBUM_SONG3_TITLE L"  Rotta Polare"
#define ALBUM_SONG4_TITLE L"  Lanterna Spenta"
#define ALBUM_SONG5_TITLE L"  Ultimo Segnale"
