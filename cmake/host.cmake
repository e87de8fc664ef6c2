# The native build: host tools, the albums the players are built from, the unit tests, the
# Windows build as an external project, and the Wine tests that drive its programs.

include(CTest)
include(ExternalProject)
find_package(GTest REQUIRED)
# Early, so that anything below may add a benchmark's smoke run (add_benchmark_smoke).
include(${PROJECT_SOURCE_DIR}/tests/bench.cmake)

include(${PROJECT_SOURCE_DIR}/cmake/band.cmake)
set(ALBUM "" CACHE PATH "Album folder to build the player from (default: the EP rendered from album/)")
# A band folder's album.conf may give the web addresses; SOCIAL_PAGE and PLAYER_PAGE on the make
# command line still win.
if(ALBUM AND EXISTS ${ALBUM}/album.conf)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ALBUM}/album.conf)
  file(STRINGS ${ALBUM}/album.conf pages REGEX "^(social_page|player_page)=")
  foreach(line IN LISTS pages)
    string(REGEX MATCH "^([a-z_]+)=(.*)$" _ "${line}")
    string(TOUPPER "${CMAKE_MATCH_1}_ADDRESS" var)
    set(address "${CMAKE_MATCH_2}")
    string(STRIP "${address}" address)
    if(NOT address MATCHES "^https?://[^\"\\\\ \t]+$")
      message(FATAL_ERROR "${ALBUM}/album.conf: ${CMAKE_MATCH_1}=${address} is not a web address (http:// or https://, no quotes, backslashes or blanks)")
    endif()
    if("${${var}}" STREQUAL "${DEFAULT_${var}}")
      set(${var} "${address}")
    endif()
  endforeach()
endif()

add_subdirectory(tools)

# The EP's names for the release scripts, from album/album.conf (a band's folder gets its own
# from tools/prepare-album.sh).
function(writeEpReleaseEnv file)
  # The album is "EP1" to the listener, as in the product name "Velmora Player EP1"; its songs'
  # tags call it by its full name.
  file(STRINGS ${PROJECT_SOURCE_DIR}/album/album.conf conf REGEX "^(band|year)=")
  foreach(line IN LISTS conf)
    string(REGEX MATCH "^([a-z]+)=(.*)$" _ "${line}")
    string(REPLACE "'" "'\\''" value "${CMAKE_MATCH_2}")
    set(${CMAKE_MATCH_1} "'${value}'")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT [[
# The release's names: the EP's, from album/album.conf.
RELEASE_NAME='velmora-player'
PLAYER_TITLE='Velmora Player'
BAND_NAME=${band}
ALBUM_TITLE='EP1'
ALBUM_YEAR=${year}
PLAYER_EXE='${CMAKE_BINARY_DIR}/windows/velmora-player.exe'
]])
endfunction()

# --- Albums -----------------------------------------------------------------------------------
set(ALBUMS_DIR ${CMAKE_BINARY_DIR}/albums)
set(PLAYER_ENTRIES "")
set(ALBUM_STAMPS "")

# A generated album: tools/make-album.sh with one description per song.
function(add_generated_album name)
  set(dir ${ALBUMS_DIR}/${name})
  list(TRANSFORM ALBUM_FILES PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/make-album.sh ${dir} ${ARGN}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-album.sh
    COMMENT "Making album ${name}" VERBATIM)
  set(${name}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()

# A player: its album is checked (unless NO_CHECK) before the Windows build packs it.
function(add_player name dir)
  cmake_parse_arguments(arg "NO_CHECK" "" "DEPENDS" ${ARGN})
  set(stamp ${ALBUMS_DIR}/${name}.checked)
  list(TRANSFORM ALBUM_FILES PREPEND ${dir}/ OUTPUT_VARIABLE files)
  if(arg_NO_CHECK)
    set(check ${CMAKE_COMMAND} -E true)
  else()
    set(songs ${files})
    list(FILTER songs INCLUDE REGEX "\\.mp3$")
    set(check $<TARGET_FILE:mp3check> ${songs})
  endif()
  # A made album is up to date when the rule that makes it is; a folder of the user's is
  # followed file by file.
  if(NOT arg_DEPENDS)
    set(arg_DEPENDS ${files})
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${arg_DEPENDS} mp3check
    COMMENT "Checking the songs of ${name}" VERBATIM)
  set(PLAYER_ENTRIES ${PLAYER_ENTRIES} "${name}=${dir}" PARENT_SCOPE)
  set(ALBUM_STAMPS ${ALBUM_STAMPS} ${stamp} PARENT_SCOPE)
endfunction()

# A band's folder of ordinary files, prepared (converted where needed) into ALBUMS_DIR/name by
# tools/prepare-album.sh, with the band's names in albumNames.h and release.env. PLAYER: the
# player's .exe, removed first (with the build's release.env when RELEASE is given) so that a
# folder that fails leaves no player behind.
function(add_prepared_album name src)
  cmake_parse_arguments(arg "RELEASE" "PLAYER" "DEPENDS" ${ARGN})
  set(dir ${ALBUMS_DIR}/${name})
  list(TRANSFORM ALBUM_FILES PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
  set(done ${dir}/.stamps/prepare.done)
  set(remove ${arg_PLAYER})
  if(arg_RELEASE)
    list(APPEND remove ${CMAKE_BINARY_DIR}/release.env)
  endif()
  set(tools ${PROJECT_SOURCE_DIR}/tools/prepare-album.sh ${PROJECT_SOURCE_DIR}/tools/album-art.sh
      ${PROJECT_SOURCE_DIR}/album/art/lyrics.svg ${PROJECT_SOURCE_DIR}/album/art/lyrics-page.sh)
  add_custom_command(OUTPUT ${done}
    BYPRODUCTS ${outputs} ${dir}/albumNames.h ${dir}/release.env
    COMMAND ${CMAKE_COMMAND} -E rm -f ${remove}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/prepare-album.sh ${src} ${dir} ${arg_PLAYER}
    DEPENDS ${arg_DEPENDS} ${tools}
    COMMENT "Preparing the album in ${src}" VERBATIM)
  set(${name}_DONE ${done} PARENT_SCOPE)
endfunction()

add_generated_album(placeholder)
if(ALBUM)
  get_filename_component(albumDir ${ALBUM} ABSOLUTE BASE_DIR ${CMAKE_BINARY_DIR})
  # Named after the folder's path, so that switching folders never reuses another's results.
  string(MD5 albumKey ${albumDir})
  string(SUBSTRING ${albumKey} 0 8 albumKey)
  # Globbed again at every build: a file added or removed is seen, and none is a missing rule.
  file(GLOB bandFiles CONFIGURE_DEPENDS ${albumDir}/*)
  add_prepared_album(band-${albumKey} ${albumDir} DEPENDS ${bandFiles}
    PLAYER ${CMAKE_BINARY_DIR}/windows/velmora-player.exe RELEASE)
  set(releaseEnv ${ALBUMS_DIR}/band-${albumKey}/release.env)
  add_player(velmora-player ${ALBUMS_DIR}/band-${albumKey} DEPENDS ${band-${albumKey}_DONE})
elseif(EXISTS ${PROJECT_SOURCE_DIR}/tools/render-album.sh)
  file(GLOB_RECURSE epSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/album/*)
  set(epDir ${ALBUMS_DIR}/ep)
  list(TRANSFORM ALBUM_FILES PREPEND ${epDir}/ OUTPUT_VARIABLE epOutputs)
  # The script renders only what changed and touches render.done after every run.
  set(epDone ${epDir}/.stamps/render.done)
  add_custom_command(OUTPUT ${epDone}
    BYPRODUCTS ${epOutputs}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/render-album.sh ${PROJECT_SOURCE_DIR}/album ${epDir}
    DEPENDS ${epSources} ${PROJECT_SOURCE_DIR}/tools/render-album.sh
    COMMENT "Rendering the EP" VERBATIM)
  add_player(velmora-player ${epDir} DEPENDS ${epDone})
  set(releaseEnv ${ALBUMS_DIR}/ep.release.env)
  writeEpReleaseEnv(${releaseEnv})
  add_test(NAME album.ep.rendered COMMAND ${PROJECT_SOURCE_DIR}/tests/album/check-rendered-album.sh ${epDir})
else()
  add_player(velmora-player ${ALBUMS_DIR}/placeholder DEPENDS ${placeholder_OUTPUTS})
  set(releaseEnv ${ALBUMS_DIR}/ep.release.env)
  writeEpReleaseEnv(${releaseEnv})
endif()

include(${PROJECT_SOURCE_DIR}/tests/albums.cmake)

add_custom_target(albums ALL DEPENDS ${ALBUM_STAMPS})
# After the albums, so that a prepared album's rule never runs twice at once.
add_dependencies(referenceDecodes albums)
# The release's names beside the build, for tools/dist: copied at every build, as the album they
# come from may change between builds without their own file changing.
add_custom_target(releaseEnv ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${releaseEnv} ${CMAKE_BINARY_DIR}/release.env VERBATIM)
add_dependencies(releaseEnv albums)

# --- The Windows build ------------------------------------------------------------------------
string(REPLACE ";" "|" playerList "${PLAYER_ENTRIES}")
ExternalProject_Add(windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/windows
  LIST_SEPARATOR |
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DPLAYERS=${playerList}
    -DSOCIAL_PAGE_ADDRESS=${SOCIAL_PAGE_ADDRESS}
    -DPLAYER_PAGE_ADDRESS=${PLAYER_PAGE_ADDRESS}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS albums)
set(WINDOWS_BIN ${CMAKE_BINARY_DIR}/windows)

# --- Tests ------------------------------------------------------------------------------------
add_subdirectory(tests/unit)
add_subdirectory(tests/wine)
add_subdirectory(tests/dist)
