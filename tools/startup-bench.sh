#!/usr/bin/env bash
# startup-bench.sh [BUILD] [ROUNDS]: the player's start-up against an empty Win32 window's, under
# the same Wine, the two started in turn ROUNDS times (default 30); prints the median ratio, its
# quartiles and whether they are close enough to trust.
set -euo pipefail

build=$(realpath "${1:-build}")
rounds=${2:-30}
here=$(dirname "$(realpath "$0")")
rig=$here/../tests/wine/rig.sh
state=$build/startup-bench
windows=$build/windows

trap '"$rig" stop "$state" >/dev/null 2>&1 || true' EXIT
"$rig" start "$state" "$windows" 1 >/dev/null
# shellcheck disable=SC1091
player=$(source "$state/env" && winepath -w "$windows/velmora-player.exe")
# shellcheck disable=SC1091
empty=$(source "$state/env" && winepath -w "$windows/tests/wine/empty-window.exe")
"$rig" run "$state" "$windows/tests/wine/startup-bench.exe" "$player" myWindowClass "$rounds" \
  "$empty" emptyWindowClass 2>/dev/null | tr -d '\r'
