#!/usr/bin/env bash
# startup-bench.sh [BUILD] [ROUNDS] [PLAYER]: a player's start-up (default: BUILD's
# velmora-player.exe) against an empty Win32 window's, under the same Wine, the two started in
# turn ROUNDS times (default 30); prints the median ratio, its quartiles and whether they are
# close enough to trust. BENCH_RIG: run on that started rig (see bench-rig.sh).
set -euo pipefail

build=$(realpath "${1:-build}")
rounds=${2:-30}
windows=$build/windows
player=$(realpath "${3:-$windows/velmora-player.exe}")
here=$(dirname "$(realpath "$0")")
# shellcheck source=bench-rig.sh
source "$here/bench-rig.sh"

for program in "$player" "$windows/tests/wine/empty-window.exe" "$windows/tests/wine/startup-bench.exe"; do
  [ -f "$program" ] || { echo "startup-bench: no $program: build first (make build)" >&2; exit 1; }
done
benchRig "$build" startup-bench
echo "startup-bench: $player against an empty window, $rounds round(s)"
# Its errors too through the pipe: the rig takes whatever else holds its output for a leftover.
"$rig" run "$rigState" "$windows/tests/wine/startup-bench.exe" "$(windowsPath "$player")" myWindowClass \
  "$rounds" "$(windowsPath "$windows/tests/wine/empty-window.exe")" emptyWindowClass 2>&1 | tr -d '\r'
