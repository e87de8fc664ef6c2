#!/usr/bin/env bash
# player-bench.sh BUILD_DIR [SECONDS]: times make player on a band's folder of five FLAC songs of
# SECONDS each (default 180): from nothing prepared to a finished .exe, then the same folder again
# unchanged. Goals: 15 s and 2 s on 8 cores, for 3-minute songs. Not a test: it prints figures.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [SECONDS]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd) seconds=${2:-180}
work=$build/player-bench
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# A band's folder: pictures and lyrics of the test band, songs of noise and a sweep, as dense as
# music for the encoder.
"$here/../tests/album/make-band-folder.sh" "$work/band" >/dev/null 2>&1
# The last player made stays the one it was.
last=$(cat "$build/players/last" 2>/dev/null || true)
restore() {
  if [ -n "$last" ]; then echo "$last" >"$build/players/last"; else rm -f "$build/players/last"; fi
  rm -rf "$work"
}
trap restore EXIT
export ALBUM=$work/band
# Earlier conversions of its own, emptied before the timed run: from nothing means nothing.
export ALBUM_CONVERSIONS=$work/conversions
unset SOCIAL_PAGE PLAYER_PAGE
# The template, built once, is not what is timed: built beside the folder's short songs.
"$here/player.sh" make "$build" >/dev/null 2>&1
rm "$work/band"/song?.*
for n in 1 2 3 4 5; do
  sox -n -r 44100 -c 2 -b 16 "$work/band/song$n.flac" synth "$seconds" pinknoise sine "$((200 * n))-$((400 * n))" vol 0.4
done
key=$(printf '%s' "$(cd "$ALBUM" && pwd)" | md5sum | cut -c1-8)

time_it() {  # prints the wall time of make player, in seconds
  local start end
  start=$(date +%s.%N)
  "$here/player.sh" make "$build" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}
name=$(cat "$build/players/last")
rm -rf "$build/albums/band-$key" "$build/players/$name".* "$ALBUM_CONVERSIONS"
first=$(time_it)
again=$(time_it)
echo "player-bench: five FLAC songs of $seconds s on $(nproc) cores: to a finished .exe $first s (goal 15 s for 3-minute songs on 8 cores); the same folder again, unchanged, $again s (goal 2 s)"
rm -rf "$build/albums/band-$key" "$build/players/$name".*
