#!/usr/bin/env bash
# run-player.sh BUILD_DIR [PLAYER [RUN_DIR]]: plays an album under Wine in a 32-bit prefix of the
# project's own, in RUN_DIR (BUILD_DIR/run by default). PLAYER is the player's .exe or the
# release.env that names it (as make player writes); the EP's player when none is given.
# With $DISPLAY the player opens there and the person picks. Without one it runs on a virtual
# display; the first song is picked there as a person would, with the mouse and the keyboard;
# the sound goes to RUN_DIR/sound.wav and a picture of the window to player.png at each
# song's start. Ctrl-C ends the player, Wine and the display; nothing is left running.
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

build=$(realpath "$1")
exe=${2:-$build/windows/velmora-player.exe}
if [[ $exe == *.env ]]; then
  # The player's path, read as data: the release's names are not sourced here.
  exe=$(sed -n "s/^PLAYER_EXE='\(.*\)'$/\1/p" "$exe" | sed "s/'\\\\''/'/g")
fi
[ -f "$exe" ] || { echo "run-player: no player at '$exe': make it first (make player or make build)" >&2; exit 1; }
exe=$(realpath "$exe")
mkdir -p "${3:-$build/run}"
run=$(realpath "${3:-$build/run}")
say() { echo "run-player: $*"; }

display='' writer=''
stopAll() {
  local status=0
  disown -a  # their ends are expected: no word from the shell about each
  endPrefixProcesses "$run/prefix" || status=1
  if [ -n "$writer" ]; then
    kill "$writer" 2>/dev/null || true
    timeout 10 tail --pid="$writer" -f /dev/null || kill -KILL "$writer" 2>/dev/null || true
  fi
  [ -z "$display" ] || stopVirtualDisplay "$display" || status=1
  [ $status -eq 0 ] || say "could not end all it started" >&2
}
trap stopAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The display and the sound's writer before Wine's settings: they are no Wine programs, and what
# runs in the prefix is ended as Wine's (wine-processes.sh).
if [ -z "${DISPLAY:-}" ]; then
  # Its two helpers, built alone where make player has built nothing but the player's template.
  if [ ! -x "$build/tools/wav-writer" ] || [ ! -f "$build/windows/song-watch.exe" ]; then
    say "building its helpers (once)"
    { cmake --build "$build" --target wav-writer windows-configure &&
      cmake --build "$build/windows" --target song-watch; } >"$run/helpers.log" 2>&1 ||
      { say "its helpers did not build; see $run/helpers.log" >&2; exit 1; }
  fi
  startVirtualDisplay 1280x1024x24 "$run/xvfb.log"
  display=$virtualDisplayPid
  # No screen, so usually no one to listen either: the sound goes through a FIFO to a WAV file
  # whose header stays true, so it can be played while it grows. A new file every run.
  rm -f "$run/sound.fifo" "$run/sound.raw"*
  mkfifo "$run/sound.fifo"
  "$build/tools/wav-writer" "$run/sound.fifo" "$run/sound.wav" &
  writer=$!
fi

[ -d "$run/prefix" ] || say "making a 32-bit Wine prefix in $run/prefix (once)"
startWinePrefix "$run/prefix" /dev/null || { say "Wine could not make the prefix" >&2; exit 1; }

if [ -z "$display" ]; then
  say "starting $exe"
  # Waited for, not run in front: a Windows program takes no Ctrl-C, this script does.
  wine "$exe" &
  wait $!
  exit
fi

cat >"$run/asound.conf" <<CONF
pcm.!default { type file; slave.pcm { type null }; file "$run/sound.fifo"; format "raw"; truncate true }
ctl.!default { type hw card 0 }
CONF
export ALSA_CONFIG_PATH=$run/asound.conf
say "no \$DISPLAY, so the player runs on a virtual display ($DISPLAY) that no one sees"
say "what it plays goes to $run/sound.wav"
say "what its window shows at each song's start goes to $run/player.png"
say "starting $exe; press Ctrl-C to stop"
wine "$exe" </dev/null >"$run/player.log" 2>&1 &
player=$!

# The player's windows on the display, by the class Wine gives them: the program's file name.
class=$(basename "$exe" | tr '[:upper:]' '[:lower:]')
shownWindows() { xdotool search --onlyvisible --classname "$class" 2>/dev/null; }
window=''
mainWindowShown() { window=$(shownWindows | head -n 1) && [ -n "$window" ]; }
waitFor --while "$player" 120 mainWindowShown || { say "the player's window did not open; see $run/player.log" >&2; exit 1; }

# The first song, as a person picks it: a click opens the song list, whose top entry is its
# heading; the arrow key goes to the first song, and Return takes it.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 190)) $((Y + 41)) click 1
listOpen() { [ "$(shownWindows | wc -l)" -gt 1 ]; }
waitFor --while "$player" 30 listOpen || { say "the song list did not open" >&2; exit 1; }
xdotool key Down Return
# The pointer out of the way, where it changes nothing.
xdotool mousemove 1270 1010

# Which song starts, read from the song list; a picture of the window at each.
wine "$build/windows/song-watch.exe" 2>>"$run/player.log" | while IFS=$'\t' read -r number title; do
  sleep 0.3  # the list repaints once the player's thread is free again
  import -window "$window" "png:$run/player.png.new" 2>/dev/null && mv "$run/player.png.new" "$run/player.png"
  title=$(tr -d '[:cntrl:]' <<<"$title")
  say "playing song $number: ${title#"${title%%[![:space:]]*}"}"
done &
# Closed, not interrupted: then Wine ends with 0.
if wait "$player"; then say "the player has ended"; fi
