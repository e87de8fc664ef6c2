# shellcheck shell=bash
# Sourced by the scripts that need a screen when there may be none.
# shellcheck source=../shell/wait-for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/wait-for.sh"
#
# startVirtualDisplay SIZE LOG: starts Xvfb on a display number it picks itself (so runs side by
# side never take the same one), waits until it answers, and exports DISPLAY. Sets
# virtualDisplayPid. Fails with the server's own words when no display comes up within 30 s.
startVirtualDisplay() {
  local size=$1 log=$2 numberFile
  numberFile=$(mktemp)
  # -noreset: otherwise the server resets when its last client leaves, and re-centres the
  # pointer over wherever a window is.
  Xvfb -displayfd 3 -screen 0 "$size" -noreset -nolisten tcp 3>"$numberFile" >"$log" 2>&1 &
  virtualDisplayPid=$!
  if ! waitFor --while "$virtualDisplayPid" 30 test -s "$numberFile"; then
    kill "$virtualDisplayPid" 2>/dev/null || true
    rm -f "$numberFile"
    echo "no virtual display came up; Xvfb said:" >&2
    cat "$log" >&2
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$numberFile")
  rm -f "$numberFile"
}

# stopVirtualDisplay PID: ends the Xvfb that runs as PID, if it still does (an id found in a file
# may have been given to another program since), and waits until it has gone. Fails naming it
# when it has not within 10 s.
stopVirtualDisplay() {
  local pid=$1
  displayGone() { [ "$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | head -n 1)" != Xvfb ]; }
  ! displayGone || return 0
  kill "$pid" 2>/dev/null || true
  waitFor 10 displayGone && return 0
  kill -KILL "$pid" 2>/dev/null || true
  waitFor 5 displayGone || { echo "the virtual display $pid is still running" >&2; return 1; }
}
