// The band's pages on the web, opened in the user's browser.
#pragma once

// Set when the player is built (the band's settings), so a player for another band carries its
// own pages.
extern const wchar_t* const socialPageAddress;  // https: the band's page on a social network
extern const wchar_t* const playerPageAddress;  // http: the player's page on its maker's site

// Asks the shell to open an address; true when the shell accepted it. Reports nothing itself.
bool openWebPage(const wchar_t* address);

// The social page, then the player's page; the second is tried even if the first failed.
void openBandPages();
