# The band's web addresses, opened by the "Social Network" button: the band's page on a social
# network first, then the player's page on its maker's site. Set them when building a player
# for another band: make player ALBUM=... SOCIAL_PAGE=https://... PLAYER_PAGE=http://...
# A band folder's album.conf may give them too (social_page=, player_page=).
set(DEFAULT_SOCIAL_PAGE_ADDRESS "https://social.example.org/velmora")
set(DEFAULT_PLAYER_PAGE_ADDRESS "http://player.example.com/velmora")
set(SOCIAL_PAGE_ADDRESS ${DEFAULT_SOCIAL_PAGE_ADDRESS} CACHE STRING "The band's social-network page (https)")
set(PLAYER_PAGE_ADDRESS ${DEFAULT_PLAYER_PAGE_ADDRESS} CACHE STRING "The player's page on its maker's site (http)")
