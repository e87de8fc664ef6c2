#!/usr/bin/env bash
# The Wine test rig: a few independent stages, so that tests can run side by side.
#   rig.sh start STATE_DIR WINDOWS_BIN [COUNT]  COUNT stages (default: one for each test make check
#                                               runs side by side, TEST_JOBS, else one per core; at most 8),
#                                               each a virtual display, a fresh 32-bit prefix whose
#                                               Wine session stays up, and sound to files
#   rig.sh run STATE_DIR PROGRAM [ARG...]       a Windows program on a free stage
#   rig.sh with STATE_DIR COMMAND [ARG...]      any command on a free stage, in its settings
#   rig.sh stop STATE_DIR                       ends every process of each stage, found by its
#                                               prefix, and the displays; fails naming survivors
# A command holds its stage alone until it ends, and then nothing it started may linger. The rig
# lives as long as the program that started it: once that has gone, a guard stops it.
# STATE_DIR/N/env holds stage N's settings.
set -euo pipefail

command=$1 state=$(realpath -m "$2"); shift 2
here=$(dirname "$(realpath "$0")")
# What our output is, taken now: a redirection around a function call moves this shell's own
# descriptors for that while.
ourOutput=("$(readlink /proc/$$/fd/1)" "$(readlink /proc/$$/fd/2)")
say() { echo "rig: $*"; }
# Signals end the script as an exit does, so that its exit trap runs.
trap 'exit 130' INT
trap 'exit 143' TERM
# shellcheck source=../../tools/wine/virtual-display.sh
source "$here/../../tools/wine/virtual-display.sh"
# shellcheck source=../../tools/wine/wine-prefix.sh
source "$here/../../tools/wine/wine-prefix.sh"
# shellcheck source=../../tools/wine/wine-processes.sh
source "$here/../../tools/wine/wine-processes.sh"
# shellcheck source=../../tools/shell/wait-for.sh
source "$here/../../tools/shell/wait-for.sh"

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
  if [ -f "$state/guard.pid" ] && [ "$(cat "$state/guard.pid")" != $$ ]; then
    kill -- "-$(cat "$state/guard.pid")" 2>/dev/null || true
  fi
  rm -f "$state/guard.pid"
  return $failed
}

# startGuard: a watcher, in a session of its own, that stops the rig once the program that
# started it (ctest) has gone however it ended, interrupted included, since the stop fixture
# then never runs. It holds none of our output.
startGuard() {
  local starter=$PPID
  # shellcheck disable=SC2016 # expanded by the guard's own shell
  setsid bash -c 'tail --pid="$1" -f /dev/null; exec "$2" stop "$3"' guard "$starter" "$here/rig.sh" "$state" \
    </dev/null >"$state/guard.log" 2>&1 &
  echo $! >"$state/guard.pid"
}

# The settings every program of a stage runs in.
writeStageEnv() {
  local dir=$1 windowsBin=$2 wineSettings
  # The player's Wine settings (wine-prefix.sh), written out as the commands that set them.
  wineSettings=$(winePrefixSettings "$dir/prefix" && export -p | sed -n 's/^declare -x \(WINE[A-Z]*=\)/export \1/p')
  cat >"$dir/env" <<ENV
export DISPLAY=$DISPLAY
$wineSettings
# Wine takes the keyboard layout, and so the player's language, from the locale: the same for
# every run, whoever starts it. Wine reads the name even where the system has no such locale.
export LC_ALL=en_US.UTF-8 2>/dev/null
export ALSA_CONFIG_PATH=$dir/asound.conf
export VELMORA_WINDOWS_BIN=$windowsBin
export VELMORA_RIG=$dir
ENV
  # A configuration of our own, read instead of the system's and the user's: the default device
  # writes what it is given to a file and plays it nowhere. With truncate false every opening
  # of the device makes a new file (pcm.raw, pcm.raw.0001, ...).
  cat >"$dir/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$dir/captures/pcm.raw"
  format "raw"
  truncate false
}
ctl.!default { type hw card 0 }
CONF
}

# The stage's display, with the pointer parked in a corner: a pointer left over the song list
# would pick the entry under it when a drop-down closes.
startStageDisplay() {
  local dir=$1
  startVirtualDisplay 1280x1024x24 "$dir/xvfb.log"
  echo "$virtualDisplayPid" >"$dir/xvfb.pid"
  xdotool mousemove 1270 1010
}

# One prefix made with wineboot, which every stage copies: making it is most of a stage's cost.
# It comes out the same from the same Wine and the same steps, so it is kept for later runs
# (under STATE_DIR's parent, named by a hash of both): each run's stages are still fresh copies
# that no program has run in. Sets templatePrefix.
templateKey() {
  { wine --version; echo "$1"; declare -f makeTemplatePrefix urlLoggerCommand startWinePrefix winePrefixSettings addWineFonts; } |
    sha256sum | cut -c1-16
}
makeTemplatePrefix() {
  local windowsBin=$1 template=$state/template kept key
  kept=$(dirname "$state")/wine-templates key=$(templateKey "$windowsBin")
  templatePrefix=$kept/$key
  if [ -d "$templatePrefix" ]; then
    say "a fresh 32-bit Wine prefix, copied from the one made for this Wine"
    return 0
  fi
  mkdir -p "$template"
  (
    say "making a fresh 32-bit Wine prefix"
    # With Wine's own fonts, for the title bar's buttons among others.
    startWinePrefix "$template/prefix" "$template/wineboot.log"
    # No crash dialog, sound through ALSA, and the logging handler as the web browser.
    printf '%s\n' 'REGEDIT4' \
      '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
      '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"="alsa"' \
      '[HKEY_CLASSES_ROOT\http\shell\open\command]' "@=\"$(urlLoggerCommand "$windowsBin")\"" \
      '[HKEY_CLASSES_ROOT\https\shell\open\command]' "@=\"$(urlLoggerCommand "$windowsBin")\"" \
      >"$template/rig.reg"
    timeout 120 wine regedit /S "$(windowsPath "$template/rig.reg")" >>"$template/wineboot.log" 2>&1 </dev/null
    # The registry is on disk once the server has ended.
    timeout 120 wineserver -w
  )
  # Whole or not at all: a run beside this one may be making or copying the same.
  mkdir -p "$kept"
  find "$kept" -mindepth 1 -maxdepth 1 ! -name "$key*" -exec rm -rf {} +
  mv "$template/prefix" "$templatePrefix.$$"
  mv -T "$templatePrefix.$$" "$templatePrefix" 2>/dev/null || rm -rf "$templatePrefix.$$"
}

# The prefix's web browser: the logging handler, as a .reg value. It writes to the urls.log of the
# stage it runs on, which it finds in the stage's settings (VELMORA_RIG), so one value serves every
# stage and is on disk in each stage's copy from the start, whatever becomes of its server.
urlLoggerCommand() {
  local logger
  logger=$(windowsPath "$1/tests/wine/urllog.exe")
  printf '\\"%s\\" \\"%%1\\"' "${logger//\\/\\\\}"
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

# takeStage: waits for a stage no other command holds, and holds it (lock on stageLock) until
# this script ends.
takeStage() {
  local dir
  if [ -z "$(stages)" ]; then
    say "no stages in $state: start them first (rig.sh start)" >&2
    exit 1
  fi
  for (( ; ; )); do
    for dir in $(stages); do
      exec {stageLock}>"$dir/lock"
      if flock -n "$stageLock"; then
        stage=$dir
        return 0
      fi
      exec {stageLock}>&-
    done
    sleep 0.2
  done
}

# Whether PID is one of this script's own subshells. What a command started cannot be: the
# command has ended, so its children have a new parent.
descendsFromUs() {
  local pid=$1
  while [ "$pid" -gt 1 ]; do
    pid=$(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ "$pid" = $$ ] && return 0
  done
  return 1
}

# The processes other than this script and its callers that hold this script's output open
# for writing: what a command left behind, which the test runner would wait for, since it reads
# until every writer has gone. Call it with stderr elsewhere, or the shell that runs it is one.
holdersOfOutput() {
  local target pid ancestors=" $$ " holder flags
  pid=$$
  while [ "$pid" -gt 1 ]; do
    pid=$(awk '{ print $4 }' "/proc/$pid/stat") || break
    ancestors+="$pid "
  done
  for target in "${ourOutput[@]}"; do
    case $target in pipe:* | socket:*) ;; *) continue ;; esac
    # -lname takes a pattern: the brackets of pipe:[1234] must be escaped.
    find /proc/[0-9]*/fd -maxdepth 1 -lname "$(sed 's/[][*?\\]/\\&/g' <<<"$target")"
  done | while read -r holder; do
    pid=${holder#/proc/}
    pid=${pid%%/*}
    [[ $ancestors == *" $pid "* ]] && continue
    descendsFromUs "$pid" && continue
    # The access mode, the low two bits of the octal flags: 0 is read-only.
    flags=$(sed -n 's/^flags:[[:space:]]*//p' "/proc/$pid/fdinfo/${holder##*/}")
    [ $((8#${flags:-0} & 3)) -ne 0 ] && echo "$pid"
  done | sort -u
}
nothingHoldsOutput() { [ -z "$(holdersOfOutput 2>/dev/null)" ]; }

# nothingLeftBehind: waits a little (RIG_LEFTOVER_SECONDS, 15 by default) for whatever this
# script started to let go of its output; names and ends what does not, and fails.
nothingLeftBehind() {
  local left pid
  waitFor "${RIG_LEFTOVER_SECONDS:-15}" nothingHoldsOutput && return 0
  left=$(holdersOfOutput 2>/dev/null)
  say "still holding this test's output after it ended:"
  for pid in $left; do say "  $pid $(describeProcess "$pid")"; done
  # shellcheck disable=SC2086
  kill -9 $left 2>/dev/null || true
  # Gone before the stage is free: one still dying may yet open the sound device, whose next
  # capture would then be the next test's first.
  waitFor 10 nothingHoldsOutput || say "  and they still hold it 10 s after being killed"
  return 1
}

# runOnStage COMMAND...: runs COMMAND on a stage of its own. Nothing it started may be left
# holding the output: the test runner would count the test as running until that ends.
runOnStage() {
  local status=0
  takeStage
  # shellcheck disable=SC1091
  source "$stage/env"
  # This command's captures and web addresses are its own.
  rm -f "$stage"/captures/* "$stage/urls.log"
  "$@" {stageLock}>&- || status=$?
  nothingLeftBehind || [ $status -ne 0 ] || status=1
  # Which stage, for a failure that only one stage shows.
  [ $status -eq 0 ] || say "failed on stage $stage"
  return $status
}

case $command in
  start) startRig "$@" && nothingLeftBehind ;;
  stop) stopRig ;;
  run) runOnStage wine "$@" ;;
  with) runOnStage "$@" ;;
  *) echo "usage: rig.sh start|run|with|stop STATE_DIR ..." >&2; exit 2 ;;
esac
