# The Windows build: the players and the programs that test them under Wine.

include(${PROJECT_SOURCE_DIR}/cmake/band.cmake)
configure_file(${PROJECT_SOURCE_DIR}/resources/webAddresses.h.in ${CMAKE_BINARY_DIR}/generated/webAddresses.h @ONLY)
target_include_directories(playerApp PUBLIC ${CMAKE_BINARY_DIR}/generated)

# An executable that carries an album: its own copy of the resource script, through whose
# include path windres reads the album's files, so each program carries its own album and is
# remade when any file of it changes. add_album_program(name albumFolder [WIN32] sources...)
function(add_album_program name album)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/player.rc ${rc} COPYONLY)
  list(TRANSFORM ALBUM_FILES PREPEND ${album}/ OUTPUT_VARIABLE albumPaths)
  # The album's names: its own albumNames.h when it has one, else the EP's in resources/.
  if(EXISTS ${album}/albumNames.h)
    list(APPEND albumPaths ${album}/albumNames.h)
  endif()
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${albumPaths};${PROJECT_SOURCE_DIR}/resources/player.manifest;${PROJECT_SOURCE_DIR}/resources/resource.h;${PROJECT_SOURCE_DIR}/resources/albumNames.h")
  add_executable(${name} ${ARGN} ${rc})
  target_include_directories(${name} PRIVATE ${album} ${PROJECT_SOURCE_DIR}/resources)
endfunction()

# PLAYERS is a list of name=albumFolder: one player .exe per album, all from the same objects.
# PLAYER_NAMES and PLAYER_ALBUMS hold the same pairs as two lists, for the programs the tests
# build around each album.
set(PLAYERS "" CACHE STRING "Players to build, as name=albumFolder entries")
set(PLAYER_NAMES "")
set(PLAYER_ALBUMS "")
foreach(entry IN LISTS PLAYERS)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 album)
  list(APPEND PLAYER_NAMES ${name})
  list(APPEND PLAYER_ALBUMS ${album})
  # The song titles and the window title, from the album's own albumNames.h.
  add_album_program(${name} ${album} WIN32 ${PROJECT_SOURCE_DIR}/app/albumNames.cpp)
  # Sections that start on page boundaries in the file as in memory: Wine then maps the image,
  # songs and all, where it would otherwise read it whole at every start.
  target_link_options(${name} PRIVATE -Wl,--file-alignment,4096 -Wl,--section-alignment,4096)
  # Object libraries linked directly bring their objects and the system libraries they need.
  target_link_libraries(${name} PRIVATE playerApp audioEngine)
endforeach()

add_subdirectory(tests/wine)

# make run without a screen: tells which song the player has started, from its song list.
add_executable(song-watch ${PROJECT_SOURCE_DIR}/tools/songWatch.cpp)
target_include_directories(song-watch PRIVATE ${PROJECT_SOURCE_DIR}/resources)
