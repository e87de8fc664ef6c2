#!/usr/bin/env bash
# The Wine test rig.
#   rig.sh start STATE_DIR WINDOWS_BIN   a virtual display, a fresh 32-bit prefix, sound to files
#   rig.sh run STATE_DIR PROGRAM [ARG...] a Windows program in that setting
#   rig.sh stop STATE_DIR                 ends Wine and the display
# STATE_DIR/env holds the setting, so each test runs in the same one.
set -euo pipefail

command=$1 state=$(realpath -m "$2"); shift 2
say() { echo "rig: $*"; }

# waitFor SECONDS COMMAND...: polls until COMMAND succeeds.
waitFor() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

stopRig() {
  [ -f "$state/env" ] || return 0
  # shellcheck disable=SC1091
  source "$state/env"
  timeout 60 wineserver -k 2>/dev/null || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
}

# startXvfb: a virtual display on the first free number. Another run may take the same number
# at the same moment; then our server exits and the next number is tried.
startXvfb() {
  local n pid
  for n in $(seq 90 190); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || {
      Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >"$state/xvfb.log" 2>&1 &
      pid=$!
      if waitFor 30 xdpyinfo -display ":$n" && kill -0 $pid 2>/dev/null; then
        echo $pid >"$state/xvfb.pid"
        display=:$n
        return 0
      fi
      kill $pid 2>/dev/null || true
    }
  done
  say "no virtual display could be started"; cat "$state/xvfb.log"
  return 1
}

startRig() {
  local windowsBin; windowsBin=$(realpath "$1")
  stopRig
  mkdir -p "$state"
  rm -rf "$state/prefix" "$state/captures" "$state/urls.log"
  mkdir -p "$state/captures"

  # -noreset: otherwise the server resets when its last client leaves, and re-centres the
  # pointer over wherever the player's window is.
  local display
  startXvfb
  # A pointer left over the song list would pick the entry under it when a drop-down closes.
  DISPLAY=$display xdotool mousemove 1270 1010

  # A configuration of our own, read instead of the system's and the user's: the default device
  # writes what it is given to a file and plays it nowhere. With truncate false every opening
  # of the device makes a new file (pcm.raw, pcm.raw.0001, ...).
  cat >"$state/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$state/captures/pcm.raw"
  format "raw"
  truncate false
}
ctl.!default { type hw card 0 }
CONF

  cat >"$state/env" <<ENV
export DISPLAY=$display
export WINEARCH=win32
export WINEPREFIX=$state/prefix
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# Wine takes the keyboard layout, and so the player's language, from the locale: the same for
# every run, whoever starts it. Wine reads the name even where the system has no such locale.
export LC_ALL=en_US.UTF-8
export ALSA_CONFIG_PATH=$state/asound.conf
export VELMORA_WINDOWS_BIN=$windowsBin
export VELMORA_RIG=$state
ENV
  # shellcheck disable=SC1091
  source "$state/env"

  say "making a fresh 32-bit Wine prefix in $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # One server for the whole run: each program then starts in about a second.
  wineserver -p >"$state/wineserver.log" 2>&1 </dev/null
  timeout 300 wineboot -i >"$state/wineboot.log" 2>&1

  local urlLog; urlLog=$(winepath -w "$state/urls.log")
  local logger; logger=$(winepath -w "$windowsBin/tests/wine/urllog.exe")
  # Registry: no crash dialog, sound through ALSA, and web addresses to the logging handler.
  local key cmd="\\\"${logger//\\/\\\\}\\\" \\\"${urlLog//\\/\\\\}\\\" \\\"%1\\\""
  {
    echo 'REGEDIT4'
    echo '[HKEY_CURRENT_USER\Software\Wine\WineDbg]'
    echo '"ShowCrashDialog"=dword:00000000'
    echo '[HKEY_CURRENT_USER\Software\Wine\Drivers]'
    echo '"Audio"="alsa"'
    for key in http https; do
      echo "[HKEY_CLASSES_ROOT\\$key\\shell\\open\\command]"
      echo "@=\"$cmd\""
    done
  } >"$state/rig.reg"
  timeout 120 wine regedit /S "$(winepath -w "$state/rig.reg")" >>"$state/wineboot.log" 2>&1

  # Wine's own fonts, for the title bar's buttons among others (tools/wine-prefix.sh).
  # shellcheck source=tools/wine-prefix.sh
  source "$(dirname "$0")/../../tools/wine-prefix.sh"
  addWineFonts
  say "ready: display $DISPLAY, sound captured in $state/captures"
}

case $command in
  start) startRig "$@" ;;
  stop) stopRig ;;
  run)
    # shellcheck disable=SC1091
    source "$state/env"
    exec wine "$@" ;;
  *) echo "usage: rig.sh start|run|stop STATE_DIR ..." >&2; exit 2 ;;
esac
