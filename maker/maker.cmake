# Player Maker: the page that makes a band's player in a web browser (maker/). Built into
# BUILD/maker for the tests (make maker puts the same into dist/maker), from the template player
# that the Windows build compiles once.
find_program(NODE node REQUIRED)
find_program(NPM npm REQUIRED)
set(MAKER_DIR ${PROJECT_SOURCE_DIR}/maker)
set(MAKER_OUT ${CMAKE_BINARY_DIR}/maker)
set(MAKER_TEMPLATE ${WINDOWS_BIN}/player-template.exe)

add_custom_command(OUTPUT ${MAKER_DIR}/node_modules/.package-lock.json
  COMMAND ${NPM} ci --prefix ${MAKER_DIR} --no-audit --no-fund --loglevel=error
  DEPENDS ${MAKER_DIR}/package-lock.json
  COMMENT "Installing the maker's npm packages" VERBATIM)
# Every build: the template comes out of the Windows build, which CMake here does not see into;
# esbuild takes well under a second.
add_custom_target(maker ALL
  COMMAND ${NODE} ${MAKER_DIR}/build.js ${MAKER_OUT} ${MAKER_TEMPLATE}
  DEPENDS ${MAKER_DIR}/node_modules/.package-lock.json
  COMMENT "Building the maker's page" VERBATIM)
add_dependencies(maker windows)

add_test(NAME maker.unit COMMAND ${NODE} --test ${MAKER_DIR}/test/)
