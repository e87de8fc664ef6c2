# The benchmarks' smoke runs. A benchmark is not a test (its goals are timed, and the machines
# that run the tests are too noisy for that), but a benchmark nothing runs breaks unseen. So
# every benchmark also runs in make check once, as briefly as it can: one round, on a short song
# where that goes through the same code. The run asserts no goal; it fails only when the
# benchmark cannot run, exits with an error or prints no figure.
#
#   add_benchmark_smoke(NAME FIGURE regex... [WINE] COMMAND command args...)
#
# adds the test bench.NAME.smoke, which runs the command as `make bench...` runs it, with the
# short arguments, and passes when it exits with 0 and, for each regex, some line of its output
# matches it (grep -E: a line that gives one of the benchmark's figures, with its number). WINE:
# the command runs its Windows programs on the test rig's stages (it finds the rig in BENCH_RIG,
# see tools/bench/bench-rig.sh) instead of starting a rig of its own. The benchmarks that come with the
# album tools and the maker page add theirs beside their own tests (tests/albums.cmake,
# maker/maker.cmake).
set(BENCH_SMOKE ${CMAKE_CURRENT_LIST_DIR}/bench-smoke.sh)
function(add_benchmark_smoke name)
  cmake_parse_arguments(arg "WINE" "" "FIGURE;COMMAND" ${ARGN})
  if(NOT arg_FIGURE OR NOT arg_COMMAND)
    message(FATAL_ERROR "add_benchmark_smoke(${name}): FIGURE and COMMAND are needed")
  endif()
  set(test bench.${name}.smoke)
  add_test(NAME ${test} COMMAND ${BENCH_SMOKE} ${arg_FIGURE} -- ${arg_COMMAND})
  set_tests_properties(${test} PROPERTIES TIMEOUT 300)
  if(arg_WINE)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT BENCH_RIG=${CMAKE_BINARY_DIR}/wine)
  endif()
endfunction()

# make bench-audio: one round on the tones album's first song (two seconds), through the same
# program and the same switch from song 2 as the real run's long songs.
add_benchmark_smoke(audio WINE
  FIGURE "^  load / \\(conversion \\+ open\\) +[0-9]+\\.[0-9]+"
    "^  peak memory of the switch +[0-9]+\\.[0-9] MB"
  COMMAND ${PROJECT_SOURCE_DIR}/tools/bench/audio-bench.sh ${CMAKE_BINARY_DIR} 1 tones 1)
# make bench-startup: the player itself, one round.
add_benchmark_smoke(startup WINE
  FIGURE "^ratio: median [0-9]+\\.[0-9]+"
  COMMAND ${PROJECT_SOURCE_DIR}/tools/bench/startup-bench.sh ${CMAKE_BINARY_DIR} 1)
