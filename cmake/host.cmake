# The native build: host tools, the albums the players are built from, the unit tests, the
# Windows build as an external project, and the Wine tests that drive its programs.

include(CTest)
include(ExternalProject)
find_package(GTest REQUIRED)

include(${PROJECT_SOURCE_DIR}/cmake/band.cmake)
set(ALBUM "" CACHE PATH "Album folder to build the player from (default: the EP rendered from album/)")

add_subdirectory(tools)

# --- Albums -----------------------------------------------------------------------------------
set(ALBUMS_DIR ${CMAKE_BINARY_DIR}/albums)
set(ALBUM_FILES song1.mp3 song2.mp3 song3.mp3 song4.mp3 song5.mp3 skin.bmp icon.ico
    band-it.bmp band-en.bmp
    lyrics1-it.bmp lyrics2-it.bmp lyrics3-it.bmp lyrics4-it.bmp lyrics5-it.bmp
    lyrics1-en.bmp lyrics2-en.bmp lyrics3-en.bmp lyrics4-en.bmp lyrics5-en.bmp)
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

add_generated_album(placeholder)
if(ALBUM)
  get_filename_component(albumDir ${ALBUM} ABSOLUTE BASE_DIR ${CMAKE_BINARY_DIR})
  add_player(velmora-player ${albumDir})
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
  add_test(NAME album.ep.rendered COMMAND ${PROJECT_SOURCE_DIR}/tests/album/check-rendered-album.sh ${epDir})
else()
  add_player(velmora-player ${ALBUMS_DIR}/placeholder DEPENDS ${placeholder_OUTPUTS})
endif()

include(${PROJECT_SOURCE_DIR}/tests/albums.cmake)

add_custom_target(albums ALL DEPENDS ${ALBUM_STAMPS})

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

# --- The release's names ----------------------------------------------------------------------
# tools/dist (make dist, install, deb) reads the names a listener sees from release.env. These
# are the EP's own.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/release.env @ONLY CONTENT [[
RELEASE_NAME='velmora-player'
PLAYER_TITLE='Velmora Player'
BAND_NAME='Velmora'
ALBUM_TITLE='EP1'
ALBUM_YEAR='2026'
PLAYER_EXE='@WINDOWS_BIN@/velmora-player.exe'
]])

# --- Tests ------------------------------------------------------------------------------------
add_subdirectory(tests/unit)
add_subdirectory(tests/wine)
add_subdirectory(tests/dist)
