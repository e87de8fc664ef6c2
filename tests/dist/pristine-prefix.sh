#!/usr/bin/env bash
# pristine-prefix.sh WORK_DIR: the installed velmora-player command, run by a user who never ran
# Wine, makes its own 32-bit prefix (nothing but wineboot) and the player opens its window there.
# Runs on a stage of the Wine rig (rig.sh with), for its display.
set -euo pipefail
work=$1
tools=$(dirname "$0")/../../tools/dist
rm -rf "$work"
mkdir -p "$work/home"
"$tools/install.sh" "$VELMORA_WINDOWS_BIN/velmora-player.exe" "$work/root" >/dev/null
unset WINEPREFIX WINEARCH WINEDLLOVERRIDES
export XDG_DATA_HOME=$work/home
prefix=$XDG_DATA_HOME/velmora-player/prefix

"$work/root/bin/velmora-player" >"$work/player.log" 2>&1 &
launcher=$!
cleanup() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; wait $launcher 2>/dev/null || true; }
trap cleanup EXIT

deadline=$((SECONDS + 180))
until xwininfo -root -tree 2>/dev/null | grep -q '"Velmora Player"'; do
  if [ $SECONDS -ge $deadline ]; then echo "FAILED: no player window within 180 s"; cat "$work/player.log"; exit 1; fi
  sleep 0.5
done
echo "ok: the player's window opened"
# A 64-bit prefix would have a syswow64 folder beside system32.
if [ -d "$prefix/drive_c/windows/system32" ] && [ ! -e "$prefix/drive_c/windows/syswow64" ]; then
  echo "ok: the prefix is 32-bit"
else
  echo "FAILED: $prefix is not a 32-bit prefix"; exit 1
fi
echo "2 passed, 0 failed"
