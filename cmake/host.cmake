# The native build: host tools, the albums the players are built from, the unit tests, the
# Windows build as an external project, and the Wine tests that drive its programs.

include(CTest)
include(ExternalProject)
find_package(GTest REQUIRED)
# Early, so that anything below may add a benchmark's smoke run (add_benchmark_smoke).
include(${PROJECT_SOURCE_DIR}/tests/bench.cmake)

add_subdirectory(tools)

# --- Albums -----------------------------------------------------------------------------------
set(ALBUMS_DIR ${CMAKE_BINARY_DIR}/albums)
# What makes each album, for the albums target.
set(ALBUM_STAMPS "")
set(WINDOWS_BIN ${CMAKE_BINARY_DIR}/windows)
set(WRITTEN_PLAYERS "")
set(TEMPLATES ${WINDOWS_BIN}/player-template.exe ${WINDOWS_BIN}/tests/wine/song-host-template.exe
    ${WINDOWS_BIN}/tests/wine/audio-bench-template.exe)

# A generated album: tools/convert/make-album.sh with one description per song, and the texts of
# TEXTS (a file of album.json's form; default the EP's, which the test players carry as before).
function(add_generated_album name)
  cmake_parse_arguments(arg "" "TEXTS" "" ${ARGN})
  if(NOT arg_TEXTS)
    set(arg_TEXTS ${PROJECT_SOURCE_DIR}/resources/ep-album.json)
  endif()
  set(dir ${ALBUMS_DIR}/${name})
  list(TRANSFORM ALBUM_FILES PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
  add_custom_command(OUTPUT ${outputs} ${dir}/album.json
    COMMAND ${PROJECT_SOURCE_DIR}/tools/convert/make-album.sh ${dir} ${arg_TEXTS} ${arg_UNPARSED_ARGUMENTS}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/convert/make-album.sh ${PROJECT_SOURCE_DIR}/tools/convert/sweep.sh ${arg_TEXTS}
    COMMENT "Making album ${name}" VERBATIM)
  set(${name}_OUTPUTS ${outputs} ${dir}/album.json PARENT_SCOPE)
endfunction()

# A program that carries an album, written by tools/album/write-player.js from its template (one
# of TEMPLATES, compiled once by the Windows build) and the prepared album in dir: the writer
# checks the songs unless NO_CHECK. OUTPUT defaults to windows/<name>.exe.
# add_written_player(name template dir [NO_CHECK] [OUTPUT file] DEPENDS what makes the album)
function(add_written_player name template dir)
  cmake_parse_arguments(arg "NO_CHECK" "OUTPUT" "DEPENDS" ${ARGN})
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT ${WINDOWS_BIN}/${name}.exe)
  endif()
  set(check "")
  if(arg_NO_CHECK)
    set(check --no-song-check)
  endif()
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${NODE} ${ALBUM_TOOLS}/write-player.js ${check} ${template} ${dir} ${arg_OUTPUT}
    DEPENDS ${template} ${arg_DEPENDS} ${ALBUM_TOOLS_SOURCES} ${ALBUM_TOOLS_STAMP}
    COMMENT "Writing ${name}" VERBATIM)
  set(WRITTEN_PLAYERS ${WRITTEN_PLAYERS} ${arg_OUTPUT} PARENT_SCOPE)
  set(ALBUM_STAMPS ${ALBUM_STAMPS} ${arg_DEPENDS} PARENT_SCOPE)
endfunction()

# The player, its song host and its benchmark, written with one album. Each of the two others
# only where HOST or BENCH names it: song-host-<HOST>.exe, audio-bench-<BENCH>.exe.
function(add_album_programs player dir)
  cmake_parse_arguments(arg "NO_CHECK" "HOST;BENCH" "DEPENDS" ${ARGN})
  set(options "")
  if(arg_NO_CHECK)
    list(APPEND options NO_CHECK)
  endif()
  if(arg_DEPENDS)
    list(APPEND options DEPENDS ${arg_DEPENDS})
  endif()
  add_written_player(${player} ${WINDOWS_BIN}/player-template.exe ${dir} ${options})
  if(arg_HOST)
    add_written_player(song-host-${arg_HOST} ${WINDOWS_BIN}/tests/wine/song-host-template.exe ${dir} ${options}
      OUTPUT ${WINDOWS_BIN}/tests/wine/song-host-${arg_HOST}.exe)
  endif()
  if(arg_BENCH)
    add_written_player(audio-bench-${arg_BENCH} ${WINDOWS_BIN}/tests/wine/audio-bench-template.exe ${dir} ${options}
      OUTPUT ${WINDOWS_BIN}/tests/wine/audio-bench-${arg_BENCH}.exe)
  endif()
  set(WRITTEN_PLAYERS ${WRITTEN_PLAYERS} PARENT_SCOPE)
  set(ALBUM_STAMPS ${ALBUM_STAMPS} PARENT_SCOPE)
endfunction()

# A band's folder of ordinary files, prepared (converted where needed) into ALBUMS_DIR/name by
# tools/convert/prepare-album.js, with the band's names in album.json and release.env. PLAYER: the
# player's .exe, removed first so that a folder that fails leaves no player behind. The
# conversions are kept in ALBUM_CONVERSIONS, as make player keeps a band's.
# BUILT_IN_CAPTIONS: the player's own captions stand where the album gives none (the EP's).
set(ALBUM_CONVERSIONS ${ALBUMS_DIR}/.conversions)
function(add_prepared_album name src)
  cmake_parse_arguments(arg "BUILT_IN_CAPTIONS" "PLAYER" "DEPENDS" ${ARGN})
  set(options "")
  if(arg_BUILT_IN_CAPTIONS)
    set(options --built-in-captions)
  endif()
  set(dir ${ALBUMS_DIR}/${name})
  list(TRANSFORM ALBUM_FILES PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
  set(done ${dir}/.stamps/prepare.done)
  set(tools ${PROJECT_SOURCE_DIR}/album/art/lyrics.svg ${ALBUM_TOOLS_SOURCES})
  add_custom_command(OUTPUT ${done}
    BYPRODUCTS ${outputs} ${dir}/album.json ${dir}/release.env
    COMMAND ${CMAKE_COMMAND} -E rm -f ${arg_PLAYER}
    COMMAND ${CMAKE_COMMAND} -E env ALBUM_CONVERSIONS=${ALBUM_CONVERSIONS} ${NODE} ${PROJECT_SOURCE_DIR}/tools/convert/prepare-album.js ${options} ${src} ${dir}
    COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/tools/album/release-text.js env ${dir}/album.json "${arg_PLAYER}" ${dir}/release.env
    COMMAND ${CMAKE_COMMAND} -E touch ${done}
    DEPENDS ${arg_DEPENDS} ${tools}
    COMMENT "Preparing the album in ${src}" VERBATIM)
  set(${name}_DONE ${done} PARENT_SCOPE)
endfunction()

# The templates' album, replaced in every program written from them: as small as it can be, so
# that a template is little more than its code.
add_generated_album(placeholder --small)
# The EP's scores and drawings render into an ordinary album folder, which is then prepared like
# any band's.
file(GLOB_RECURSE epSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/album/*)
set(epFolder ${ALBUMS_DIR}/ep-folder)
# The script renders only what changed and touches render.done after every run.
set(epRendered ${epFolder}/.stamps/render.done)
add_custom_command(OUTPUT ${epRendered}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/convert/render-album.sh ${PROJECT_SOURCE_DIR}/album ${epFolder}
  DEPENDS ${epSources} ${PROJECT_SOURCE_DIR}/tools/convert/render-album.sh ${ALBUM_TOOLS_SOURCES}
  COMMENT "Rendering the EP" VERBATIM)
add_prepared_album(ep ${epFolder} DEPENDS ${epRendered} BUILT_IN_CAPTIONS
  PLAYER ${CMAKE_BINARY_DIR}/windows/velmora-player.exe)
set(epDir ${ALBUMS_DIR}/ep)
add_album_programs(velmora-player ${epDir} BENCH velmora DEPENDS ${ep_DONE})
set(releaseEnv ${epDir}/release.env)
add_test(NAME album.ep.rendered COMMAND ${PROJECT_SOURCE_DIR}/tests/album/check-rendered-album.sh ${epDir})

include(${PROJECT_SOURCE_DIR}/tests/albums.cmake)

add_custom_target(albums ALL DEPENDS ${ALBUM_STAMPS})
add_dependencies(albums albumTools)
# After the albums, so that a prepared album's rule never runs twice at once.
add_dependencies(referenceDecodes albums)
# The release's names beside the build, for tools/dist: copied at every build, as the album they
# come from may change between builds without their own file changing.
add_custom_target(releaseEnv ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${releaseEnv} ${CMAKE_BINARY_DIR}/release.env VERBATIM)
add_dependencies(releaseEnv albums)

# --- The Windows build ------------------------------------------------------------------------
# The parts' sizes for the player's windows and the tests, from the album rules' table.
set(albumSizesDir ${ALBUM_SIZES_DIR})
add_custom_command(OUTPUT ${albumSizesDir}/albumSizes.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${albumSizesDir}
  COMMAND ${NODE} ${ALBUM_TOOLS}/album-rules.js sizes-header ${albumSizesDir}/albumSizes.h
  DEPENDS ${ALBUM_TOOLS_SOURCES} VERBATIM)
add_custom_target(albumSizes DEPENDS ${albumSizesDir}/albumSizes.h)
add_dependencies(shellLogic albumSizes)
add_dependencies(albumSizes albumTools)
# Compiles the templates once, around the placeholder album; no album's names are compiled in.
add_custom_target(placeholderAlbum DEPENDS ${placeholder_OUTPUTS})
add_dependencies(placeholderAlbum albumTools)
add_dependencies(albums placeholderAlbum)
ExternalProject_Add(windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/windows
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DPLACEHOLDER_ALBUM=${ALBUMS_DIR}/placeholder
    -DALBUM_SIZES_DIR=${albumSizesDir}
  BUILD_ALWAYS ON
  # windows-configure: what make player needs before it builds the player template alone.
  STEP_TARGETS configure
  BUILD_BYPRODUCTS ${TEMPLATES}
  INSTALL_COMMAND ""
  DEPENDS placeholderAlbum albumSizes)

# Every album written into its template, after the albums (so that no album's rule runs twice at
# once) and the templates.
add_custom_target(players ALL DEPENDS ${WRITTEN_PLAYERS})
add_dependencies(players albums windows albumTools)

# --- Tests ------------------------------------------------------------------------------------
add_subdirectory(tests/unit)
add_subdirectory(tests/fuzz)
# The album tools' own tests (node --test), one ctest test per file of tools/album/test. They
# find the built template and the generated test albums through the environment.
file(GLOB albumToolTests CONFIGURE_DEPENDS ${ALBUM_TOOLS}/test/*.test.js)
foreach(test IN LISTS albumToolTests)
  get_filename_component(name ${test} NAME)
  string(REGEX REPLACE "\\.test\\.js$" "" name ${name})
  add_test(NAME album.js.${name} COMMAND ${NODE} --test ${test})
  set_tests_properties(album.js.${name} PROPERTIES
    ENVIRONMENT "PLAYER_TEMPLATE=${WINDOWS_BIN}/player-template.exe;TEST_ALBUMS=${ALBUMS_DIR}")
endforeach()
# The conversion's own tests (node --test), one ctest test per file of tools/convert/test.
file(GLOB conversionTests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/convert/test/*.test.js)
foreach(test IN LISTS conversionTests)
  get_filename_component(name ${test} NAME)
  string(REGEX REPLACE "\\.test\\.js$" "" name ${name})
  add_test(NAME convert.js.${name} COMMAND ${NODE} --test ${test})
  set_tests_properties(convert.js.${name} PROPERTIES ENVIRONMENT "TEST_ALBUMS=${ALBUMS_DIR}")
endforeach()
# The shell helpers the tools share (tools/shell), one test per helper, named after it.
file(GLOB shellHelperTests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/shell/*.sh)
foreach(test IN LISTS shellHelperTests)
  get_filename_component(name ${test} NAME_WE)
  add_test(NAME shell.${name} COMMAND ${test})
  set_tests_properties(shell.${name} PROPERTIES TIMEOUT 120)
endforeach()
add_subdirectory(tests/wine)
add_subdirectory(tests/dist)
include(${PROJECT_SOURCE_DIR}/maker/maker.cmake)
