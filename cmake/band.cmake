# The band's web addresses, opened by the "Social Network" button: the band's page on a social
# network first, then the player's page on its maker's site. Set them when building a player
# for another band: make player ALBUM=... SOCIAL_PAGE=https://... PLAYER_PAGE=http://...
set(SOCIAL_PAGE_ADDRESS "https://social.example.org/velmora" CACHE STRING "The band's social-network page (https)")
set(PLAYER_PAGE_ADDRESS "http://player.example.com/velmora" CACHE STRING "The player's page on its maker's site (http)")
