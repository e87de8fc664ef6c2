#!/usr/bin/env bash
# screenshot.sh BUILD_DIR OUT.png: the player on a virtual display, inside a Wine desktop window
# so that Wine draws the title bar itself, as the README shows it.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=../wine/wine-prefix.sh
source "$here/../wine/wine-prefix.sh"
# shellcheck source=../wine/virtual-display.sh
source "$here/../wine/virtual-display.sh"
# shellcheck source=../wine/wine-processes.sh
source "$here/../wine/wine-processes.sh"
# shellcheck source=../shell/wait-for.sh
source "$here/../shell/wait-for.sh"

build=$(realpath "$1") out=$2
work=$build/screenshot
mkdir -p "$work"
display=''
# However it ends, nothing it started is left running.
stopAll() {
  disown -a
  endPrefixProcesses "$work/prefix" || true
  [ -z "$display" ] || stopVirtualDisplay "$display" || true
}
trap stopAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
startVirtualDisplay 800x600x24 "$work/xvfb.log"
display=$virtualDisplayPid
xdotool mousemove 799 599
startWinePrefix "$work/prefix" /dev/null
wine explorer /desktop=velmora,640x340 "$build/windows/velmora-player.exe" >/dev/null 2>&1 &
# The player's window by its process (Wine names an X window's class after its program), not by
# its title, which is the album's own.
playerShown() { xwininfo -root -tree 2>/dev/null | grep -F '("velmora-player.exe" ' >/dev/null; }
waitFor 30 playerShown || true
sleep 3  # let the window finish painting: nothing to poll for that
import -window root -crop 640x340+0+0 "$out"
echo "screenshot: $out"
