// The band's pages on the web, opened in the user's browser.
#pragma once

// The album's, read at start (albumTexts.h); an empty one is not opened.
extern const wchar_t* socialPageAddress;  // https: the band's page on a social network
extern const wchar_t* playerPageAddress;  // http: the player's page on its maker's site

// Asks the shell to open an address; true when the shell accepted it. Reports nothing itself.
bool openWebPage(const wchar_t* address);

// The social page, then the player's page; the second is tried even if the first failed.
void openBandPages();
