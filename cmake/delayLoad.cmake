# The system libraries the player needs only once a song is picked or a web page opened, linked
# to be loaded at their first call: a delay-import library made from each .def file here, so that
# Wine maps neither them nor what they import before the window shows. A function the programs
# call must be listed in its .def file; one missing there either fails to link or, for the
# libraries every program links anyway (ole32, shell32), is imported the ordinary way and loads
# its library at start again. Programs link delayLoadedLibraries; the engine's
# audio/systemLibraries.cpp hooks delayimp so that each library is loaded by its full path in the
# system folder, never by its bare name.
set(delayLibraries "")
add_library(delayLoadedLibraries INTERFACE)
foreach(name winmm msacm32 ole32 shell32 wmvcore)
  set(def ${CMAKE_CURRENT_LIST_DIR}/delayLoad/${name}.def)
  set(library ${CMAKE_BINARY_DIR}/lib${name}-delay.a)
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_DLLTOOL} --kill-at -d ${def} -y ${library}
    DEPENDS ${def}
    COMMENT "Making the delay-import library of ${name}.dll" VERBATIM)
  list(APPEND delayLibraries ${library})
  # ld drops an import stub's code when only its __imp_ pointer is used, as a call through a
  # dllimport declaration uses it; the pointer then points at nothing and the first call jumps
  # to 0. Asking for each stub keeps its code.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  file(STRINGS ${def} exports REGEX "^[A-Za-z_][A-Za-z0-9_]*@[0-9]+$")
  list(TRANSFORM exports PREPEND "LINKER:-u,_")
  target_link_options(delayLoadedLibraries INTERFACE ${exports})
endforeach()
add_custom_target(delayImportLibraries DEPENDS ${delayLibraries})
add_dependencies(delayLoadedLibraries delayImportLibraries)
# delayimp: the helper that loads a library at its first call.
target_link_libraries(delayLoadedLibraries INTERFACE ${delayLibraries} delayimp)
