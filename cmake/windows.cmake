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
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${albumPaths};${PROJECT_SOURCE_DIR}/resources/player.manifest;${PROJECT_SOURCE_DIR}/resources/resource.h")
  add_executable(${name} WIN32 ${rc})
  target_include_directories(${name} PRIVATE ${album} ${PROJECT_SOURCE_DIR}/resources)
  # Sections that start on page boundaries in the file as in memory: Wine then maps the image,
  # songs and all, where it would otherwise read it whole at every start.
  target_link_options(${name} PRIVATE -Wl,--file-alignment,4096 -Wl,--section-alignment,4096)
  # Object libraries linked directly bring their objects and the system libraries they need.
  target_link_libraries(${name} PRIVATE playerApp)
  if(TARGET audioEngine)
    target_link_libraries(${name} PRIVATE audioEngine)
  endif()
endforeach()

add_subdirectory(tests/wine)
