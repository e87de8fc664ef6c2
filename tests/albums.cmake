# Small albums for the tests: a whole cycle of five short songs takes seconds, and the faulty
# ones feed the failure tests. Included by the native build, which makes them with
# tools/convert/make-album.sh and writes each into copies of the templates, as a band's album is.

# Songs of different lengths, so an end is never mistaken for another song's end.
add_generated_album(tones sweep:1:2 sweep:2:3 sweep:3:4 sweep:4:3 sweep:5:2)
# Its audio benchmark program is the one bench.audio.smoke runs, on a short song.
add_album_programs(tones-player ${ALBUMS_DIR}/tones HOST tones BENCH tones DEPENDS ${tones_OUTPUTS})

# For the storm of picks: songs that decode in a moment, so that the storm is its picks, not the
# decoding of whole songs; but the third, the last pick, lasts long enough to be heard playing.
add_generated_album(quick sweep:1:0.3 sweep:2:0.3 sweep:3:2 sweep:4:0.3 sweep:5:0.3)
add_album_programs(quick-player ${ALBUMS_DIR}/quick DEPENDS ${quick_OUTPUTS})

add_generated_album(faulty-format sweep:1 mono:2 48k:3 mpeg2:4 tagged:5)
add_album_programs(faulty-format-player ${ALBUMS_DIR}/faulty-format NO_CHECK HOST faulty-format
  DEPENDS ${faulty-format_OUTPUTS})

add_generated_album(faulty-data sweep:1 garbage truncated:3 empty tiny:5)
add_album_programs(faulty-data-player ${ALBUMS_DIR}/faulty-data NO_CHECK HOST faulty-data
  DEPENDS ${faulty-data_OUTPUTS})

# A second song long enough to be still playing while a test opens and closes the band and
# lyrics windows over it.
add_generated_album(long-second sweep:1:2 sweep:2:12 sweep:3:2 sweep:4:2 sweep:5:2)
add_album_programs(long-second-player ${ALBUMS_DIR}/long-second HOST long-second DEPENDS ${long-second_OUTPUTS})

# Songs alike and long enough that keys pressed one after another, each waited on, all land
# within one song: the keyboard's tests work the album with them.
add_generated_album(steady sweep:1:10 sweep:2:10 sweep:3:10 sweep:4:10 sweep:5:10)
add_album_programs(steady-player ${ALBUMS_DIR}/steady DEPENDS ${steady_OUTPUTS})

# Songs as bands bring them, each decoded to its last sound: at variable bitrate with lame's
# Xing header and without it (where only the frames tell the length), at constant bitrate without
# the Info frame, behind a cover picture of about 500 KB, and between ID3v2 and ID3v1 tags.
add_generated_album(encodings vbr:1:2 vbr-noxing:2:3 cbr-noinfo:3:2 cover:4:3 tagged:5:2)
add_album_programs(encodings-player ${ALBUMS_DIR}/encodings HOST encodings DEPENDS ${encodings_OUTPUTS})

# Songs that end in 100 ms of a 6 kHz tone, each as bands bring them: at constant bitrate with
# lame's Info frame, at variable bitrate with and without the Xing header, padded to a whole
# number of the decoder's blocks, and before an ID3v1 tag. The tone is heard to its end.
add_generated_album(end-tones end-cbr:1 end-vbr:2 end-vbr-noxing:3 end-blocks:4 end-id3v1:5)
add_album_programs(end-tones-player ${ALBUMS_DIR}/end-tones HOST end-tones DEPENDS ${end-tones_OUTPUTS})

# Song 2 a whole MP3 of 418 bytes, less than one of the decoder's blocks: the album goes on past it.
# The writer asks more of a song than this; the player must still not stop on it. Song 4's Info
# frame claims 10^9 frames: it plays what it holds.
add_generated_album(under-block sweep:1:1 underblock:2 sweep:3:2 boaster:4:1 sweep:5:1)
add_album_programs(under-block-player ${ALBUMS_DIR}/under-block NO_CHECK HOST under-block
  DEPENDS ${under-block_OUTPUTS})

# Song 2 is 33 KB of a song and 4000 bytes of free-format frame headers after it, one every 4
# bytes, which the song check takes: its buffer is sized by what those bytes can hold, and the
# album goes on. (Wine's codec writes a line or more of complaint for each header it is given
# again, so a few thousand of them, not the million a band's file might hold.)
add_generated_album(free-sync sweep:1:1 freesync:2:2 sweep:3:1 sweep:4:1 sweep:5:1)
add_album_programs(free-sync-player ${ALBUMS_DIR}/free-sync HOST free-sync DEPENDS ${free-sync_OUTPUTS})

# For make bench: a song of 3 min 40 s at 128 kbit/s, as long as a long real one.
add_generated_album(bench sweep:1:220)
add_album_programs(bench-player ${ALBUMS_DIR}/bench BENCH bench DEPENDS ${bench_OUTPUTS})

# A solo singer's album with captions of its own in both languages (all but the social button's)
# and names and addresses of its own: written from the same template as the EP's and the tones'.
add_generated_album(captions TEXTS ${PROJECT_SOURCE_DIR}/tests/album-texts/captions.json)
add_album_programs(captions-player ${ALBUMS_DIR}/captions DEPENDS ${captions_OUTPUTS})

# A band's folder as a band hands it in: songs and pictures in ordinary formats, lyrics as text,
# titles with accents, quotes and a backslash; prepared as `make player ALBUM=folder` prepares one.
set(bandFolder ${ALBUMS_DIR}/band-folder)
add_custom_command(OUTPUT ${bandFolder}/.made
  COMMAND ${PROJECT_SOURCE_DIR}/tests/album/make-band-folder.sh ${bandFolder}
  COMMAND ${CMAKE_COMMAND} -E touch ${bandFolder}/.made
  DEPENDS ${PROJECT_SOURCE_DIR}/tests/album/make-band-folder.sh ${PROJECT_SOURCE_DIR}/tools/convert/sweep.sh
  COMMENT "Making the test band's folder" VERBATIM)
add_prepared_album(band ${bandFolder} DEPENDS ${bandFolder}/.made PLAYER ${CMAKE_BINARY_DIR}/windows/band-player.exe)
add_album_programs(band-player ${ALBUMS_DIR}/band DEPENDS ${band_DONE})
add_test(NAME album.band.prepared
  COMMAND ${PROJECT_SOURCE_DIR}/tests/album/check-prepared-album.sh ${bandFolder} ${ALBUMS_DIR}/band $<TARGET_FILE:mp3check>
    ${ALBUM_CONVERSIONS})
# The tables of bad and unusual folders: each case a test of its own, so that they run side by
# side, each preparing into a copy of the band's prepared album and so converting only what it
# changed. A case added to a table is a test at the next configure. LOCK: a resource its cases
# hold, one at a time.
function(add_folder_table test script)
  cmake_parse_arguments(PARSE_ARGV 2 table "" LOCK "")
  set(script ${PROJECT_SOURCE_DIR}/tests/album/${script})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script} ${PROJECT_SOURCE_DIR}/tests/album/table-cases.sh)
  execute_process(COMMAND bash ${script} --names OUTPUT_VARIABLE names RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR names STREQUAL "")
    message(FATAL_ERROR "${script} --names listed no cases")
  endif()
  string(REGEX REPLACE "\n$" "" names "${names}")
  string(REPLACE "\n" ";" names "${names}")
  foreach(name IN LISTS names)
    add_test(NAME "${test}: ${name}" COMMAND ${script} ${table_UNPARSED_ARGUMENTS} ${name})
    if(table_LOCK)
      set_tests_properties("${test}: ${name}" PROPERTIES RESOURCE_LOCK ${table_LOCK})
    endif()
  endforeach()
endfunction()
add_folder_table(album.band.rejectsBadFolders rejects-bad-folders.sh ${bandFolder} ${ALBUMS_DIR}/band)
add_folder_table(album.band.acceptsUnusualFolders accepts-unusual-folders.sh
  ${bandFolder} ${ALBUMS_DIR}/band ${CMAKE_BINARY_DIR}/windows/band-player.exe)
# New bands' albums of other lengths than the EP's (tests/album/make-new-band-folder.sh): three
# songs and no lyrics at all; twelve songs with WebP pictures and captions of their own; twenty;
# a single; a single of one song and one picture; two songs with every part already in the
# player's formats, which both roads keep as they are; and every song and picture format both
# roads take (the page's tests compare the players).
foreach(kind IN ITEMS trio dozen twenty single single-picture kept formats)
  set(folder ${ALBUMS_DIR}/${kind}-folder)
  add_custom_command(OUTPUT ${folder}/.made
    COMMAND ${PROJECT_SOURCE_DIR}/tests/album/make-new-band-folder.sh ${folder} ${kind}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/.made
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/album/make-new-band-folder.sh ${PROJECT_SOURCE_DIR}/tools/convert/sweep.sh
      ${PROJECT_SOURCE_DIR}/tests/album/long-lyrics.txt
    COMMENT "Making the ${kind} band's folder" VERBATIM)
  add_prepared_album(${kind} ${folder} DEPENDS ${folder}/.made PLAYER ${CMAKE_BINARY_DIR}/windows/${kind}-player.exe)
  add_album_programs(${kind}-player ${ALBUMS_DIR}/${kind} DEPENDS ${${kind}_DONE})
endforeach()

# The test band's folder with song 2's English lyrics a picture 2000 rows tall at the page's
# width (tests/album/make-tall-page-folder.sh): its lyrics window scrolls the page.
set(tallPageFolder ${ALBUMS_DIR}/tall-page-folder)
add_custom_command(OUTPUT ${tallPageFolder}/.made
  COMMAND ${PROJECT_SOURCE_DIR}/tests/album/make-tall-page-folder.sh ${tallPageFolder}
  COMMAND ${CMAKE_COMMAND} -E touch ${tallPageFolder}/.made
  DEPENDS ${PROJECT_SOURCE_DIR}/tests/album/make-tall-page-folder.sh ${PROJECT_SOURCE_DIR}/tests/album/make-band-folder.sh
    ${PROJECT_SOURCE_DIR}/tools/convert/sweep.sh
  COMMENT "Making the tall page band's folder" VERBATIM)
add_prepared_album(tall-page ${tallPageFolder} DEPENDS ${tallPageFolder}/.made
  PLAYER ${CMAKE_BINARY_DIR}/windows/tall-page-player.exe)
add_album_programs(tall-page-player ${ALBUMS_DIR}/tall-page DEPENDS ${tall-page_DONE})

# make bench-player: one round on 3-second songs. It makes players as make player does.
add_benchmark_smoke(player
  FIGURE "to a finished \\.exe [0-9.]+ s .*unchanged, [0-9.]+ s"
  COMMAND ${PROJECT_SOURCE_DIR}/tools/bench/player-bench.sh ${CMAKE_BINARY_DIR} 3)
set_tests_properties(bench.player.smoke PROPERTIES RESOURCE_LOCK players)
# The real make, given names that hold make's and the shell's syntax; its cases make players in
# the build's players/ as make player does, so one at a time.
add_folder_table(album.band.makeCommandLine make-command-line.sh LOCK players
  ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${bandFolder})
add_test(NAME album.band.failedBuildLeavesNoPlayer
  COMMAND ${PROJECT_SOURCE_DIR}/tests/album/failed-build-leaves-no-player.sh
    ${PROJECT_SOURCE_DIR} ${bandFolder} ${CMAKE_BINARY_DIR}/failed-build-test)

# An independent decode of the songs the engine's tests compare the captured sound with:
# mpg123's, of the whole song, decoded as the player's codec does (tests/album/whole-song-decode.sh),
# so the two match from the first sample frame to the last.
find_program(MPG123 mpg123 REQUIRED)
set(REFERENCE_DECODES "")
function(add_reference_decodes album)
  set(out ${ALBUMS_DIR}/${album}/reference)
  set(decode ${PROJECT_SOURCE_DIR}/tests/album/whole-song-decode.sh)
  foreach(n IN LISTS ARGN)
    set(song ${ALBUMS_DIR}/${album}/song${n}.mp3)
    # A prepared album's songs are known to the build only through its stamp.
    set(made ${song})
    if(DEFINED ${album}_DONE)
      set(made ${${album}_DONE})
    endif()
    add_custom_command(OUTPUT ${out}/song${n}.raw
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${CMAKE_COMMAND} -E env MPG123=${MPG123} ${decode} ${song} ${out}/song${n}.raw
      DEPENDS ${made} ${decode}
      COMMENT "Decoding ${album}/song${n}.mp3 with mpg123" VERBATIM)
    list(APPEND REFERENCE_DECODES ${out}/song${n}.raw)
  endforeach()
  set(REFERENCE_DECODES ${REFERENCE_DECODES} PARENT_SCOPE)
endfunction()
add_reference_decodes(tones 1 2 3 4 5)
add_reference_decodes(faulty-format 1 5)
add_reference_decodes(faulty-data 3)
add_reference_decodes(long-second 2)
add_reference_decodes(band 1 2 3 4 5)
add_reference_decodes(encodings 1 2 3 4 5)
add_reference_decodes(end-tones 1 2 3 4 5)
add_reference_decodes(under-block 1 2 3 4)
add_reference_decodes(free-sync 2 3)
add_custom_target(referenceDecodes ALL DEPENDS ${REFERENCE_DECODES})
