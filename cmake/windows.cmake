# The Windows build: the player and the programs that test it under Wine, each compiled once
# around the placeholder album. The native build writes every album into copies of them
# (tools/album/write-player.js, add_written_player in cmake/host.cmake).

set(PLACEHOLDER_ALBUM "" CACHE PATH "The placeholder album the templates carry (tools/convert/make-album.sh)")
set(ALBUM_SIZES_DIR "" CACHE PATH "Where the native build writes albumSizes.h, the parts' sizes")

# A template: a program with the resource script around the placeholder album. Stripped, as the
# album writer reads no symbol table, with short section names, so that no COFF string table is
# left behind the sections the writer moves; its sections start on page boundaries in the file as
# in memory, so Wine maps the image, songs and all, where it would otherwise read it whole at
# every start. add_template_program(name [WIN32] sources...)
function(add_template_program name)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/player.rc ${rc} COPYONLY)
  list(TRANSFORM ALBUM_FILES PREPEND ${PLACEHOLDER_ALBUM}/ OUTPUT_VARIABLE albumPaths)
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${albumPaths};${PROJECT_SOURCE_DIR}/resources/player.manifest;${PROJECT_SOURCE_DIR}/resources/resource.h")
  add_executable(${name} ${ARGN} ${rc})
  target_include_directories(${name} PRIVATE ${PLACEHOLDER_ALBUM} ${PROJECT_SOURCE_DIR}/resources)
  target_link_options(${name} PRIVATE -s -Wl,--disable-long-section-names
    -Wl,--file-alignment,4096 -Wl,--section-alignment,4096)
endfunction()

add_template_program(player-template WIN32)
# Object libraries linked directly bring their objects and the system libraries they need.
target_link_libraries(player-template PRIVATE playerApp audioEngine)

add_subdirectory(tests/wine)

# make run without a screen: tells which song the player has started, from its song list.
add_executable(song-watch ${PROJECT_SOURCE_DIR}/tools/run/songWatch.cpp)
target_include_directories(song-watch PRIVATE ${PROJECT_SOURCE_DIR}/resources)
