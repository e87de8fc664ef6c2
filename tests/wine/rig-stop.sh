#!/usr/bin/env bash
# rig-stop.sh STATE_DIR WINDOWS_BIN: the rig's stop ends every process of a stage even when the
# stage's wineserver has already gone and left its programs running, and fails naming what it
# cannot end. Uses a one-stage rig of its own.
set -euo pipefail
state=$(realpath -m "$1") bin=$2
here=$(dirname "$(realpath "$0")")
rig=$here/rig.sh
# shellcheck source=../../tools/wine/wine-processes.sh
source "$here/../../tools/wine/wine-processes.sh"
# shellcheck source=../../tools/shell/wait-for.sh
source "$here/../../tools/shell/wait-for.sh"
prefix=$state/1/prefix
respawner=
cleanUp() {
  [ -z "$respawner" ] || kill "$respawner" 2>/dev/null || true
  "$rig" stop "$state" >/dev/null 2>&1 || true
}
trap cleanUp EXIT
fail() { echo "FAILED: $*"; exit 1; }
# Whether PID still runs: one ended but not yet reaped by its parent (a zombie) does not.
running() { procStat "$1" && [ "$procState" != Z ]; }

"$rig" start "$state" "$bin" 1
xvfb=$(cat "$state/1/xvfb.pid")

# The stage's server ends first, as a crashed or killed one would.
server=
for pid in $(prefixProcesses "$prefix"); do
  case $(readlink "/proc/$pid/exe") in */wineserver*) server=$pid ;; esac
done
[ -n "$server" ] || fail "stage 1 has no wineserver"
kill -KILL "$server"
notRunning() { ! running "$1"; }
waitFor 30 notRunning "$server" || fail "the wineserver $server did not end when killed"
orphans=$(prefixProcesses "$prefix")
[ -n "$orphans" ] || fail "no Wine program outlived its server: nothing to test"
echo "ok: $(wc -w <<<"$orphans") Wine programs outlived their server"

# And something the stop cannot end: a program of the prefix that comes back whenever killed.
# Its sleep is this run's own, so that no other test's leftover is taken for it.
survivor="sleep 4713.$$"
env -u WINEPREFIX bash -c 'while :; do WINEPREFIX=$1 $2 & wait; done' respawner "$prefix" "$survivor" 2>/dev/null &
respawner=$!
survivorRuns() {
  local pid
  for pid in $(prefixProcesses "$prefix"); do [[ $(describeProcess "$pid") == "$survivor "* ]] && return 0; done
  return 1
}
waitFor 30 survivorRuns || fail "the program that comes back did not start"
# It comes back forever: the stop need not try long to show it.
if out=$(RIG_STOP_SECONDS=2 "$rig" stop "$state" 2>&1); then
  echo "$out"; fail "the stop passed with a program of the stage still running"
fi
grep -q "rig:  *[0-9]* ${survivor//./\\.}" <<<"$out" || { echo "$out"; fail "the stop did not name the survivor"; }
echo "ok: the stop failed, naming the survivor"
# Killed is not yet gone: under load, a killed program may take a moment to end. One the stop
# never ended would run on.
for pid in $orphans; do
  waitFor 10 notRunning "$pid" || fail "$pid ($(describeProcess "$pid")) is still running"
done
echo "ok: the programs whose server had gone are ended"

kill "$respawner"
wait "$respawner" 2>/dev/null || true
respawner=
"$rig" stop "$state" || fail "the stop failed with nothing left to end"
left=$(prefixProcesses "$prefix")
[ -z "$left" ] || fail "still running in the stage's prefix: $left"
! running "$xvfb" || [ "$(head -c 4 "/proc/$xvfb/cmdline")" != Xvfb ] || fail "the stage's display $xvfb is still running"
echo "ok: nothing of the stage is left"
