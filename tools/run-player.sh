#!/usr/bin/env bash
# run-player.sh BUILD_DIR [RELEASE_ENV]: plays the album (the player RELEASE_ENV names, else the
# EP's) under Wine in a 32-bit prefix of the project's own,
# on $DISPLAY, or on a virtual display when there is none.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=wine-prefix.sh
source "$here/wine-prefix.sh"
# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"

build=$(realpath "$1")
run=$build/run
mkdir -p "$run"
export WINEARCH=win32 WINEPREFIX=$run/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all

if [ -z "${DISPLAY:-}" ]; then
  startVirtualDisplay 1280x1024x24 "$run/xvfb.log"
  # Each step on its own: with no server left, wineserver -k fails, and the display must still end.
  trap 'timeout 30 wineserver -k 2>/dev/null || true; kill $virtualDisplayPid 2>/dev/null || true' EXIT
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
  timeout 300 wineboot -i >/dev/null 2>&1 || { echo "run-player: Wine could not make the prefix" >&2; exit 1; }
fi
addWineFonts
exe=$build/windows/velmora-player.exe
if [ -n "${2:-}" ]; then
  # The player's path, read as data: the release's names are not sourced here.
  exe=$(sed -n "s/^PLAYER_EXE='\(.*\)'$/\1/p" "$2")
fi
echo "run-player: starting $exe"
wine "$exe"
