#!/usr/bin/env bash
# player-bench.sh BUILD_DIR [SECONDS]: times make player on a band's folder of five 48 kHz FLAC
# songs of SECONDS each (default 180), as distributors deliver them, so every song is resampled,
# and on one of twelve songs of 4/3 SECONDS each (4 minutes): from nothing prepared to a finished
# .exe, then the same folder again unchanged. Goals on 8 cores: 10 s and 2 s for the five
# 3-minute songs, 25 s for the twelve 4-minute ones. Not a test: it prints figures.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [SECONDS]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd) seconds=${2:-180}
work=$build/player-bench
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# A band's folder: pictures and lyrics of the test band, COUNT songs of noise and a sweep, as
# dense as music for the encoder; the songs after the fifth are instrumentals.
makeFolder() {  # DIR COUNT SECONDS
  "$here/../../tests/album/make-band-folder.sh" "$1" >/dev/null 2>&1
  rm "$1"/song?.* "$1/tracks.txt"
  for n in $(seq 1 "$2"); do
    sox -n -r 48000 -c 2 -b 16 "$1/song$n.flac" synth "$3" pinknoise sine "$((200 * n))-$((400 * n))" vol 0.4
    printf '%s|Song %s\n' "$n" "$n" >>"$1/tracks.txt"
  done
}
# The last player made stays the one it was.
last=$(cat "$build/players/last" 2>/dev/null || true)
restore() {
  if [ -n "$last" ]; then echo "$last" >"$build/players/last"; else rm -f "$build/players/last"; fi
  rm -rf "$work"
}
trap restore EXIT
unset SOCIAL_PAGE PLAYER_PAGE
# Earlier conversions of its own, emptied before each timed run: from nothing means nothing.
export ALBUM_CONVERSIONS=$work/conversions
# The template, built once, is not what is timed.
"$here/../run/player.sh" template "$build" >/dev/null

time_it() {  # prints the wall time of make player, in seconds
  local start end
  start=$(date +%s.%N)
  "$here/../run/player.sh" make "$build" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

# bench DIR: make player on the folder from nothing prepared, then again unchanged; sets first
# and again. Its songs are its own, so no player written before holds the same album and the
# first run writes one.
bench() {
  export ALBUM=$1
  local key name
  key=$(printf '%s' "$(cd "$ALBUM" && pwd)" | md5sum | cut -c1-8)
  rm -rf "$build/albums/band-$key" "$ALBUM_CONVERSIONS"
  first=$(time_it)
  again=$(time_it)
  name=$(cat "$build/players/last")
  rm -rf "$build/albums/band-$key" "$build/players/$name".*
}

makeFolder "$work/band" 5 "$seconds"
bench "$work/band"
echo "player-bench: five 48 kHz FLAC songs of $seconds s on $(nproc) cores: to a finished .exe $first s (goal 10 s for 3-minute songs on 8 cores); the same folder again, unchanged, $again s (goal 2 s)"
long=$((seconds * 4 / 3))
makeFolder "$work/twelve" 12 "$long"
bench "$work/twelve"
echo "player-bench: twelve 48 kHz FLAC songs of $long s on $(nproc) cores: to a finished .exe $first s (goal 25 s for 4-minute songs on 8 cores); unchanged, $again s"
