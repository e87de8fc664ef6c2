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
# The same band's folder with songs of half a second, for the tests that need no more of a song
# than its kind: the page converts each case's songs anew.
set(makerShortFolder ${ALBUMS_DIR}/band-folder-short)
add_custom_command(OUTPUT ${makerShortFolder}/.made
  COMMAND ${PROJECT_SOURCE_DIR}/tests/album/make-band-folder.sh ${makerShortFolder} 0.5
  COMMAND ${CMAKE_COMMAND} -E touch ${makerShortFolder}/.made
  DEPENDS ${PROJECT_SOURCE_DIR}/tests/album/make-band-folder.sh ${PROJECT_SOURCE_DIR}/tools/convert/sweep.sh
  COMMENT "Making the test band's folder of short songs" VERBATIM)
add_custom_target(makerShortFolder ALL DEPENDS ${makerShortFolder}/.made)
# Its drawings are made by the album tools, whose packages come first.
add_dependencies(makerShortFolder albumTools)
# name : file : which of its tests (a name pattern) : folder : shards. The folder tables and the
# page's other tests run in shards side by side, each with one browser for its cases.
foreach(entry band:band::${makerBandFolder}:1
    badFolders:bad-folders:each\ bad\ folder:${makerShortFolder}:5
    unusualFolders:bad-folders:each\ unusual\ folder:${makerShortFolder}:2
    usable:usable::${makerShortFolder}:3
    decode:decode::${makerShortFolder}:1
    policy:policy::${makerShortFolder}:1)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 file)
  list(GET entry 2 pattern)
  list(GET entry 3 folder)
  list(GET entry 4 shards)
  set(only "")
  if(pattern)
    set(only "--test-name-pattern=${pattern}")
  endif()
  set(environment "MAKER_DIR=${MAKER_OUT};BAND_FOLDER=${folder}")
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(test maker.browser.${name})
    if(shards GREATER 1)
      set(test ${test}.${shard})
    endif()
    add_test(NAME ${test} COMMAND ${NODE} --test ${only} ${MAKER_DIR}/browser/${file}.test.js)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment};MAKER_SHARD=${shard}/${shards}" TIMEOUT 900
      FAIL_REGULAR_EXPRESSION "# pass 0[^0-9]")
  endforeach()
endforeach()
set_tests_properties(maker.browser.band PROPERTIES
  ENVIRONMENT "MAKER_DIR=${MAKER_OUT};BAND_FOLDER=${makerBandFolder};MAKER_OUT=${CMAKE_BINARY_DIR}" FIXTURES_SETUP maker-band)
# New bands' folders of three and twelve songs; their players are kept for the Wine tests below.
add_test(NAME maker.browser.newBands COMMAND ${NODE} --test ${MAKER_DIR}/browser/new-bands.test.js)
set_tests_properties(maker.browser.newBands PROPERTIES TIMEOUT 900 FAIL_REGULAR_EXPRESSION "# pass 0[^0-9]"
  ENVIRONMENT "MAKER_DIR=${MAKER_OUT};NEW_BAND_FOLDERS=${ALBUMS_DIR};MAKER_OUT=${CMAKE_BINARY_DIR}"
  FIXTURES_SETUP maker-new-bands)

# One player from every road: the page in each engine makes the player `make player` makes from
# the same folder, to the byte (maker/browser/same-player.test.js, whose table says which folders
# each engine is held to). An engine's rows run in one browser of it, side by side with the others.
foreach(engine IN ITEMS chromium firefox webkit)
  add_test(NAME maker.browser.samePlayer.${engine} COMMAND ${NODE} --test ${MAKER_DIR}/browser/same-player.test.js)
  set_tests_properties(maker.browser.samePlayer.${engine} PROPERTIES TIMEOUT 900 FAIL_REGULAR_EXPRESSION "# pass 0[^0-9]"
    ENVIRONMENT "MAKER_DIR=${MAKER_OUT};ALBUMS_DIR=${ALBUMS_DIR};PLAYERS_DIR=${WINDOWS_BIN};MAKER_ENGINE=${engine}")
endforeach()

# The Wine tests of players the page made: each TEST(SUITE, ...) of SOURCE whose name matches
# NAMES, on the rig, once the page test that keeps those players (FIXTURE) has passed.
function(add_page_player_tests source suite names fixture environment)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tests/wine/driver/${source} tests REGEX "^TEST\\(${suite}, ${names}")
  foreach(line IN LISTS tests)
    string(REGEX REPLACE "^TEST\\(${suite}, *([A-Za-z0-9_]+)\\).*" "${suite}.\\1" name "${line}")
    add_test(NAME wine.maker.${name}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/rig.sh run ${CMAKE_BINARY_DIR}/wine ${WINDOWS_BIN}/tests/wine/driver.exe --gtest_filter=${name})
    set_tests_properties(wine.maker.${name} PROPERTIES
      FIXTURES_REQUIRED "wine;${fixture}" TIMEOUT 300 ENVIRONMENT "${environment}"
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]|0 tests, listed below|Running 0 tests")
  endforeach()
endfunction()

# The band's player, made by the page from the same folder as the command line's.
add_page_player_tests(bandTest.cpp Band "" maker-band
  "VELMORA_BAND_PLAYER=maker-band-player.exe;VELMORA_BAND_ALBUM=maker-band")
# New bands' players: all but the instrumental page's and the single's band page's tests, which
# compare the player's page with the one the command line drew.
add_page_player_tests(newBandsTest.cpp NewBands "(Three|Twelve|ASingleOf)" maker-new-bands
  "VELMORA_TRIO_PLAYER=maker-trio-player.exe;VELMORA_DOZEN_PLAYER=maker-dozen-player.exe;VELMORA_SINGLE_PICTURE_PLAYER=maker-single-picture-player.exe")

# make bench-maker: one round on 5-second songs, in each engine once.
add_benchmark_smoke(maker
  FIGURE "chromium .*to a downloaded \\.exe \\(read back\\): median [0-9.]+ s"
    "firefox .*to a downloaded \\.exe \\(read back\\): median [0-9.]+ s .*, [0-9.]+x Chromium's"
    "webkit .*to a downloaded \\.exe \\(read back\\): median [0-9.]+ s .*, [0-9.]+x Chromium's"
    "firefox: to the download offered: median [0-9.]+ s .*, [0-9.]+x Chromium's"
    "chromium: longest task on the page's main thread, folder to download: median [0-9]+ ms"
    "firefox: longest lateness of a 10-ms timer .*: median [0-9]+ ms"
    "webkit: longest lateness of a 10-ms timer .*: median [0-9]+ ms"
    "interactive after load: median [0-9]+ ms" "code and libraries: [0-9.]+ MB"
  COMMAND ${NODE} ${MAKER_DIR}/browser/bench.js ${MAKER_OUT} ${makerBandFolder} 5 1)
