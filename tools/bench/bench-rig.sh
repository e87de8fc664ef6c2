# Sourced by the benchmarks: the Wine rig they run their programs on, with `"$rig" run
# "$rigState" PROGRAM ARGS...`.
#
# benchRig BUILD NAME: with BENCH_RIG set to a started rig's state folder (make check's smoke
# runs set it to the test rig's), a free stage of that rig, left running; otherwise a rig of one
# stage of the benchmark's own in BUILD/NAME, started now and stopped when the script ends.
# shellcheck shell=bash

tools=$(dirname "$(dirname "$(realpath "${BASH_SOURCE[0]}")")")
rig=$tools/../tests/wine/rig.sh
# shellcheck source=../wine/wine-prefix.sh
source "$tools/wine/wine-prefix.sh"

benchRig() {
  local build=$1 name=$2
  if [ -n "${BENCH_RIG:-}" ]; then
    rigState=$(realpath "$BENCH_RIG")
    echo "$name: on a free stage of the Wine rig in $rigState"
    return
  fi
  rigState=$build/$name
  trap '"$rig" stop "$rigState" >/dev/null 2>&1 || true' EXIT
  echo "$name: starting the Wine rig in $rigState"
  "$rig" start "$rigState" "$build/windows" 1 >/dev/null
}
