# shellcheck shell=bash
# Sourced by rig.sh: the stages, STATE_DIR/1 to STATE_DIR/N, started and stopped together.

stages() { find "$state" -mindepth 1 -maxdepth 1 -name '[0-9]*' -type d 2>/dev/null | sort -V; }

# stopStage DIR: ends every process of the stage, found by its prefix, and its display; fails
# naming what is still running after that (after RIG_STOP_SECONDS of trying, 10 by default).
stopStage() {
  local dir=$1 status=0
  endPrefixProcesses "$dir/prefix" "${RIG_STOP_SECONDS:-10}" || status=1
  if [ -f "$dir/xvfb.pid" ]; then
    stopVirtualDisplay "$(cat "$dir/xvfb.pid")" || status=1
    [ $status -ne 0 ] || rm -f "$dir/xvfb.pid"
  fi
  return $status
}

# stopRig: ends every stage, the template's Wine and the guard; fails if anything survives.
stopRig() {
  local stage pids=() pid failed=0
  for stage in $(stages) "$state/template"; do
    stopStage "$stage" 2>&1 | sed 's/^/rig: /' &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  stopGuard
  return $failed
}

# The stage's display, with the pointer parked in a corner: a pointer left over the song list
# would pick the entry under it when a drop-down closes.
startStageDisplay() {
  local dir=$1
  startVirtualDisplay 1280x1024x24 "$dir/xvfb.log"
  echo "$virtualDisplayPid" >"$dir/xvfb.pid"
  xdotool mousemove 1270 1010
}

# A stage's Wine session: one server for the whole run, and the session program, which starts
# the desktop process and the services with descriptors of its own (never a test's output), and
# keeps them up until the rig ends Wine. So the session program must be the stage's first Wine
# program: whatever starts first passes its descriptors on to the whole session.
startStageSession() (
  local dir=$1 windowsBin=$2
  # shellcheck disable=SC1091
  source "$dir/env"
  cp -a "$templatePrefix" "$WINEPREFIX"
  wineserver -p >"$dir/wineserver.log" 2>&1 </dev/null
  setsid wine "$windowsBin/tests/wine/session.exe" "$(windowsPath "$dir/session.ready")" \
    </dev/null >/dev/null 2>&1 &
  if ! waitFor 120 test -f "$dir/session.ready"; then
    say "the Wine session of stage $dir did not come up"
    return 1
  fi
)

# startRig WINDOWS_BIN [COUNT]: COUNT fresh stages, the guard, and nothing else left running
# when any of it fails.
startRig() {
  local windowsBin count n dir failed=0
  windowsBin=$(realpath "$1")
  count=${2:-${TEST_JOBS:-$(nproc)}}
  [ "$count" -le 8 ] || count=8
  stopRig
  stages | xargs -r rm -rf
  rm -rf "$state/template"
  mkdir -p "$state"
  startGuard
  # A start that fails half-way leaves nothing running either.
  trap 'stopRig || true' EXIT
  # The first display, then the others side by side and beside the template, which needs one.
  local pids=()
  for n in $(seq 1 "$count"); do
    dir=$state/$n
    mkdir -p "$dir/captures"
    if [ "$n" -eq 1 ]; then
      startStageDisplay "$dir"
      writeStageEnv "$dir" "$windowsBin"
    else
      (startStageDisplay "$dir" && writeStageEnv "$dir" "$windowsBin") &
      pids+=($!)
    fi
  done
  DISPLAY=$(sed -n 's/^export DISPLAY=//p' "$state/1/env") makeTemplatePrefix "$windowsBin" || failed=1
  for n in "${pids[@]}"; do wait "$n" || failed=1; done
  [ $failed -eq 0 ] || return 1
  pids=()
  for n in $(seq 1 "$count"); do
    startStageSession "$state/$n" "$windowsBin" &
    pids+=($!)
  done
  for n in "${pids[@]}"; do wait "$n" || failed=1; done
  rm -rf "$state/template"
  [ $failed -eq 0 ] || return 1
  trap - EXIT
  say "ready: $count stages in $state, each with its display, prefix and captures"
}
