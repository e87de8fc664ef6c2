# Small albums for the tests: a whole cycle of five short songs takes seconds, and the faulty
# ones feed the failure tests. Included by the native build, which makes them with
# tools/make-album.sh and hands them to the Windows build as players of their own.

# Songs of different lengths, so an end is never mistaken for another song's end.
add_generated_album(tones sweep:1:2 sweep:2:3 sweep:3:4 sweep:4:3 sweep:5:2)
add_player(tones-player ${ALBUMS_DIR}/tones DEPENDS ${tones_OUTPUTS})

add_generated_album(faulty-format sweep:1 mono:2 48k:3 mpeg2:4 tagged:5)
add_player(faulty-format-player ${ALBUMS_DIR}/faulty-format NO_CHECK DEPENDS ${faulty-format_OUTPUTS})

add_generated_album(faulty-data sweep:1 garbage truncated:3 empty tiny:5)
add_player(faulty-data-player ${ALBUMS_DIR}/faulty-data NO_CHECK DEPENDS ${faulty-data_OUTPUTS})
