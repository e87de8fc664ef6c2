#!/usr/bin/env bash
# Renders Velmora EP1's scores and drawings into an ordinary album folder, which then goes the
# way of any band's folder (tools/convert/prepare-album.js, then the writer):
#   song1.mp3..songN.mp3, skin.svg, band-it.svg, band-en.svg (the drawings, which prepare-album.js
#   converts as it converts any band's pictures), lyrics1-it.bmp..lyricsN-en.bmp, icon.svg,
#   album.conf (album/player.conf: the player's names) and tracks.txt
# Usage: tools/convert/render-album.sh SRC_DIR OUT_DIR      (SRC_DIR is the album/ folder)
#
# Incremental: beside each output, OUT_DIR/.stamps/NAME.sha256 holds a hash of everything it
# was made from (its sources, the tag values and this script), so unchanged items are skipped.
# OUT_DIR/.stamps/render.done is touched after every successful run.
# Items render side by side, JOBS at a time (the cores where JOBS is unset); every tool call runs
# under a time limit.
set -euo pipefail

die() { echo "render-album: $*" >&2; exit 1; }
[ $# -eq 2 ] || die "usage: $0 SRC_DIR OUT_DIR"
[ -d "$1" ] || die "source folder not found: $1"
src=$(cd "$1" && pwd)
mkdir -p "$2/.stamps"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../shell/timed-run.sh
source "$here/../shell/timed-run.sh"
# shellcheck source=../shell/job-pool.sh
source "$here/../shell/job-pool.sh"
# shellcheck source=../shell/stamps.sh
source "$here/../shell/stamps.sh"
# This script is an input of every item; the album tools and the conversion, which lay out and
# draw the lyrics pages, of those alone.
self_hash=$(sha256sum <"${BASH_SOURCE[0]}")
layout_hash=$(cat "$here"/../album/album-rules.js "$here"/../album/lib/*.js "$here/draw-page.js" "$here"/lib/*.js | sha256sum | cut -d' ' -f1)

soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

for tool in node abc2midi fluidsynth sox lame sha256sum timeout; do
  command -v "$tool" >/dev/null || die "missing tool '$tool' (run tools/install-deps.sh)"
done
[ -f "$soundfont" ] || die "missing soundfont $soundfont (package fluid-soundfont-gm)"

tmp=$(mktemp -d "$out/.render.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
toolLogs=$tmp

# album.conf and tracks.txt as the album rules read them: band, album, year, genre, the number
# of songs, then each song's number, title and English title.
rules=$here/../album/album-rules.js
node "$rules" ep-texts "$src" "$tmp/texts" || exit 1
mapfile -t -d '' texts <"$tmp/texts"
band=${texts[0]} album=${texts[1]} year=${texts[2]} genre=${texts[3]} ntracks=${texts[4]}
declare -A title=() en_title=()
for ((i = 5; i < ${#texts[@]}; i += 3)); do title[${texts[i]}]=${texts[i + 1]} en_title[${texts[i]}]=${texts[i + 2]}; done

build_song() {  # N TITLE
  local n=$1 title=$2 abc="$src/songs/song$1.abc" w="$tmp/song$1"
  timedRun "$abc" abc2midi "$abc" -o "$w.mid" || return 1
  # abc2midi exits 0 even on errors; a warning usually means voices that drifted apart.
  if grep -v -e '^gchord\.base' "$timedLog" | grep -i -E 'error|warning' >&2; then
    echo "render-album: abc2midi reported problems in $abc" >&2; return 1
  fi
  timedRun "$abc" fluidsynth -ni -q -F "$w.wav" -r 44100 -g 0.5 "$soundfont" "$w.mid" || return 1
  # Trim the silent tail, even out the dynamics a little, then set the peak at -1.5 dBFS.
  # -R seeds the dither with a fixed number so the same score always gives the same file.
  timedRun "$abc" sox -R "$w.wav" -b 16 -r 44100 -c 2 "$w.master.wav" \
    reverse silence 1 0.05 -60d reverse \
    compand 0.01,0.25 6:-50,-50,-24,-24,0,-10 -3 -90 0.01 gain -n -1.5 || return 1
  timedRun "$abc" lame --quiet --cbr -b 128 -m j --resample 44.1 -q 2 --noreplaygain \
    --add-id3v2 --tt "$title" --ta "$band" --tl "$album" --ty "$year" --tg "$genre" \
    --tn "$n/$ntracks" "$w.master.wav" "$w.mp3" || return 1
  mv "$w.mp3" "$out/song$n.mp3"
}

# The EP's pages in the layout of any band's lyrics, with the English title in the English
# subtitle, one window high; measured and drawn as a band's (draw-page.js).
build_lyrics() {  # N LANG TITLE SUBTITLE LAYOUT_HASH (an input of the page, not read here)
  local w="$tmp/lyrics$1-$2" txt="$src/lyrics/song$1.$2.txt"
  timedRun "$txt" node "$here/draw-page.js" lyrics-ep "$1" "$3" "$4" "$band" "$txt" "$w.bmp" || return 1
  mv "$w.bmp" "$out/lyrics$1-$2.bmp"
}

xml() { local s=$1; s=${s//&/&amp;}; s=${s//</&lt;}; s=${s//>/&gt;}; printf '%s' "$s"; }

build_band() {  # LANG
  local data="$src/art/band.$1.txt" w="$tmp/band-$1" svg caption i=0 name role
  shopt -u patsub_replacement 2>/dev/null || true  # '&' in a replacement must stay literal
  svg=$(<"$src/art/band.svg")
  caption=$(sed -n 's/^caption=//p' "$data")
  [ -n "$caption" ] || { echo "render-album: $data has no caption= line" >&2; return 1; }
  svg=${svg//@CAPTION@/$(xml "$caption")}
  while IFS='|' read -r name role; do
    i=$((i + 1))
    svg=${svg//@NAME$i@/$(xml "$name")}
    svg=${svg//@ROLE$i@/$(xml "$role")}
  done < <(sed -n 's/^member=//p' "$data")
  [ $i -eq 4 ] || { echo "render-album: $data must list 4 members, found $i" >&2; return 1; }
  printf '%s\n' "$svg" >"$w.svg" && mv "$w.svg" "$out/band-$1.svg"
}

copy_as() {  # SOURCE NAME
  cp "$1" "$tmp/$2" && mv "$tmp/$2" "$out/$2"
}

# The track list as a band writes it: N|Title.
build_tracks() {
  local n
  for ((n = 1; n <= ntracks; n++)); do printf '%s|%s\n' "$n" "${title[$n]}"; done >"$tmp/tracks.txt"
  mv "$tmp/tracks.txt" "$out/tracks.txt"
}

# render NAME HASH CMD...: CMD, its output in NAME's log; once it has made NAME, NAME's stamp, as
# prepare-album.js writes its own: in the job, right after the item itself.
render() {
  local name=$1 hash=$2
  shift 2
  ( "$@" ) >"$tmp/$name.job.log" 2>&1 || return
  stampWrite "$out" "$name" "$hash"
}
poolFailedJob() {  # NAME STATUS
  echo "render-album: FAILED $1" >&2
  sed 's/^/  /' "$tmp/$1.job.log" >&2
}
# queue NAME "SOURCES" CMD...: renders NAME in the pool unless it is up to date.
rendered=0 skipped=0
queue() {
  local name=$1 sources=$2; shift 2
  local f hash
  hash=$( { printf '%s\0' "$name" "$*" "$self_hash"; for f in $sources; do printf '%s\0' "$f"; cat "$src/$f"; done; } | sha256sum)
  if stampFresh "$out" "$name" "$hash"; then
    skipped=$((skipped + 1)); return 0
  fi
  echo "render-album: rendering $name"
  stampForget "$out" "$name"
  poolStart "$name" render "$name" "$hash" "$@"
  rendered=$((rendered + 1))
}

# Songs first: they take longest.
for ((n = 1; n <= ntracks; n++)); do
  [ -f "$src/songs/song$n.abc" ] || die "missing score $src/songs/song$n.abc"
  queue "song$n.mp3" "songs/song$n.abc album.conf tracks.txt" build_song "$n" "${title[$n]}"
done
for ((n = 1; n <= ntracks; n++)); do
  deps="lyrics/song$n.LANG.txt art/lyrics.svg album.conf tracks.txt"
  queue "lyrics$n-it.bmp" "${deps//LANG/it}" build_lyrics "$n" it "${title[$n]}" \
    "$album · traccia $n di $ntracks" "$layout_hash"
  queue "lyrics$n-en.bmp" "${deps//LANG/en}" build_lyrics "$n" en "${title[$n]}" \
    "${en_title[$n]} · $album, track $n of $ntracks" "$layout_hash"
done
# The drawings of an earlier render, as BMPs: a second file for the same part.
for part in skin band-it band-en; do
  [ ! -e "$out/$part.bmp" ] || { rm -f "$out/$part.bmp"; stampForget "$out" "$part.bmp"; }
done
queue skin.svg "art/skin.svg" copy_as "$src/art/skin.svg" skin.svg
queue band-it.svg "art/band.svg art/band.it.txt" build_band it
queue band-en.svg "art/band.svg art/band.en.txt" build_band en
queue icon.svg "art/icon.svg" copy_as "$src/art/icon.svg" icon.svg
queue album.conf "player.conf" copy_as "$src/player.conf" album.conf
queue tracks.txt "tracks.txt" build_tracks
poolWait

[ $poolFailed -eq 0 ] || die "$poolFailed of $rendered items failed"
# Touched on every successful run, so a build system can use it as the one output of this step
# (the items themselves keep their old times when they were up to date).
touch "$out/.stamps/render.done"
echo "render-album: $rendered rendered, $skipped up to date, in $out"
