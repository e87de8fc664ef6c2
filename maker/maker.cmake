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
add_dependencies(maker windows albumTools)

add_test(NAME maker.unit COMMAND ${NODE} --test ${MAKER_DIR}/test/)

# In Debian's Chromium, headless, against the page served on 127.0.0.1. The band test keeps the
# player it downloaded and the parts the page converted, for the Wine tests below.
set(makerBandFolder ${ALBUMS_DIR}/band-folder)
set(makerEnvironment "MAKER_DIR=${MAKER_OUT};BAND_FOLDER=${makerBandFolder}")
# The folder tables run as two tests, bad and unusual, so that neither runs for long on two cores.
foreach(entry band:band: badFolders:bad-folders:each\ bad\ folder unusualFolders:bad-folders:each\ unusual\ folder usable:usable:)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 file)
  list(GET entry 2 pattern)
  set(only "")
  if(pattern)
    set(only "--test-name-pattern=${pattern}")
  endif()
  add_test(NAME maker.browser.${name} COMMAND ${NODE} --test ${only} ${MAKER_DIR}/browser/${file}.test.js)
  set_tests_properties(maker.browser.${name} PROPERTIES ENVIRONMENT "${makerEnvironment}" TIMEOUT 600
    FAIL_REGULAR_EXPRESSION "# pass 0[^0-9]")
endforeach()
set_tests_properties(maker.browser.band PROPERTIES
  ENVIRONMENT "${makerEnvironment};MAKER_OUT=${CMAKE_BINARY_DIR}" FIXTURES_SETUP maker-band)
# New bands' folders of three and twelve songs; their players are kept for the Wine tests below.
add_test(NAME maker.browser.newBands COMMAND ${NODE} --test ${MAKER_DIR}/browser/new-bands.test.js)
set_tests_properties(maker.browser.newBands PROPERTIES TIMEOUT 600 FAIL_REGULAR_EXPRESSION "# pass 0[^0-9]"
  ENVIRONMENT "MAKER_DIR=${MAKER_OUT};NEW_BAND_FOLDERS=${ALBUMS_DIR};MAKER_OUT=${CMAKE_BINARY_DIR}"
  FIXTURES_SETUP maker-new-bands)

# The Wine tests of a band's player, on the player the page made from the same folder.
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/wine/driver/bandTest.cpp bandTests REGEX "^TEST\\(Band, ")
foreach(line IN LISTS bandTests)
  string(REGEX REPLACE "^TEST\\(Band, *([A-Za-z0-9_]+)\\).*" "Band.\\1" name "${line}")
  add_test(NAME wine.maker.${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/rig.sh run ${CMAKE_BINARY_DIR}/wine ${WINDOWS_BIN}/tests/wine/driver.exe --gtest_filter=${name})
  set_tests_properties(wine.maker.${name} PROPERTIES
    FIXTURES_REQUIRED "wine;maker-band" TIMEOUT 300
    ENVIRONMENT "VELMORA_BAND_PLAYER=maker-band-player.exe;VELMORA_BAND_ALBUM=maker-band"
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]|0 tests, listed below|Running 0 tests")
endforeach()

# make bench-maker: one round on 5-second songs.
add_benchmark_smoke(maker
  FIGURE "to a downloaded \\.exe: median [0-9.]+ s" "interactive after load: median [0-9]+ ms"
    "code and libraries: [0-9.]+ MB"
  COMMAND ${NODE} ${MAKER_DIR}/browser/bench.js ${MAKER_OUT} ${makerBandFolder} 5 1)

# The Wine tests of new bands' players on those the page made: all but the instrumental page's,
# which compares the player's page with the one the command line drew.
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/wine/driver/newBandsTest.cpp newBandTests REGEX "^TEST\\(NewBands, (Three|Twelve)")
foreach(line IN LISTS newBandTests)
  string(REGEX REPLACE "^TEST\\(NewBands, *([A-Za-z0-9_]+)\\).*" "NewBands.\\1" name "${line}")
  add_test(NAME wine.maker.${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/rig.sh run ${CMAKE_BINARY_DIR}/wine ${WINDOWS_BIN}/tests/wine/driver.exe --gtest_filter=${name})
  set_tests_properties(wine.maker.${name} PROPERTIES
    FIXTURES_REQUIRED "wine;maker-new-bands" TIMEOUT 300
    ENVIRONMENT "VELMORA_TRIO_PLAYER=maker-trio-player.exe;VELMORA_DOZEN_PLAYER=maker-dozen-player.exe"
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]|0 tests, listed below|Running 0 tests")
endforeach()
