# The Windows build: the players and the programs that test them under Wine.

include(${PROJECT_SOURCE_DIR}/cmake/band.cmake)
configure_file(${PROJECT_SOURCE_DIR}/resources/webAddresses.h.in ${CMAKE_BINARY_DIR}/generated/webAddresses.h @ONLY)
target_include_directories(playerApp PUBLIC ${CMAKE_BINARY_DIR}/generated)

# PLAYERS is a list of name=albumFolder: one player .exe per album, all from the same objects.
set(PLAYERS "" CACHE STRING "Players to build, as name=albumFolder entries")
set(ALBUM_FILES song1.mp3 song2.mp3 song3.mp3 song4.mp3 song5.mp3 skin.bmp icon.ico
    band-it.bmp band-en.bmp
    lyrics1-it.bmp lyrics2-it.bmp lyrics3-it.bmp lyrics4-it.bmp lyrics5-it.bmp
    lyrics1-en.bmp lyrics2-en.bmp lyrics3-en.bmp lyrics4-en.bmp lyrics5-en.bmp)

foreach(entry IN LISTS PLAYERS)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 album)
  # windres reads the album's files through its include path; a copy of the script per player
  # lets each carry its own album and rebuild when that album changes.
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/player.rc ${rc} COPYONLY)
  list(TRANSFORM ALBUM_FILES PREPEND ${album}/ OUTPUT_VARIABLE albumPaths)
  # The album's names: its own albumNames.h when it has one, else the EP's in resources/.
  if(EXISTS ${album}/albumNames.h)
    list(APPEND albumPaths ${album}/albumNames.h)
  endif()
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${albumPaths};${PROJECT_SOURCE_DIR}/resources/player.manifest;${PROJECT_SOURCE_DIR}/resources/resource.h;${PROJECT_SOURCE_DIR}/resources/albumNames.h")
  add_executable(${name} WIN32 ${rc} ${PROJECT_SOURCE_DIR}/app/albumNames.cpp)
  target_include_directories(${name} PRIVATE ${album} ${PROJECT_SOURCE_DIR}/resources)
  # Object libraries linked directly bring their objects and the system libraries they need.
  target_link_libraries(${name} PRIVATE playerApp)
  if(TARGET audioEngine)
    target_link_libraries(${name} PRIVATE audioEngine)
  endif()
endforeach()

add_subdirectory(tests/wine)
