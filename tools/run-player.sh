#!/usr/bin/env bash
# run-player.sh BUILD_DIR: plays the album under Wine in a 32-bit prefix of the project's own,
# on $DISPLAY, or on a virtual display when there is none.
set -euo pipefail
# shellcheck source=tools/wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"

build=$(realpath "$1")
run=$build/run
mkdir -p "$run"
export WINEARCH=win32 WINEPREFIX=$run/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 50 150); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -noreset -nolisten tcp >"$run/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  # With no screen there is usually no one to listen either: keep the sound in a file.
  cat >"$run/asound.conf" <<CONF
pcm.!default { type file; slave.pcm { type null }; file "$run/sound.raw"; format "raw"; truncate false }
CONF
  export ALSA_CONFIG_PATH=$run/asound.conf
  echo "run-player: no \$DISPLAY, so the player runs on the virtual display $DISPLAY"
  echo "run-player: its sound (16-bit stereo 44100 Hz) goes to $run/sound.raw*; press Ctrl-C to stop"
fi

if [ ! -d "$WINEPREFIX" ]; then
  echo "run-player: making a 32-bit Wine prefix in $WINEPREFIX (once)"
  wineboot -i >/dev/null 2>&1
fi
addWineFonts
echo "run-player: starting $build/windows/velmora-player.exe"
wine "$build/windows/velmora-player.exe"
