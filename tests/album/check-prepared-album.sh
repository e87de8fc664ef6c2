#!/usr/bin/env bash
# check-prepared-album.sh BAND_FOLDER PREPARED_DIR MP3CHECK CONVERSIONS: checks what
# tools/convert/prepare-album.js made of the test band's folder (tests/album/make-band-folder.sh), with
# CONVERSIONS as its earlier conversions (ALBUM_CONVERSIONS):
#  - every song playable by the player (MP3CHECK), as long as its source; song5, already in the
#    player's format, its frames byte for byte under the album's tag
#  - the pictures scaled to cover and cropped to the centre (the halves of the sources meet in
#    the middle), but for lyrics pictures taller than the page, kept whole at its width in 8 bits
#    a pixel; one band picture for both languages, the icon's six sizes
#  - a second run converts nothing, a changed file is converted alone, the band's folder is only
#    read; the folder moved elsewhere is prepared anew from the earlier conversions, the same; without tracks.txt the titles come from the songs' tags, else from their file names;
#    a title the player's fonts cannot draw is named
# Prints every failed check, then "N passed, M failed"; exits non-zero if any check failed.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 BAND_FOLDER PREPARED_DIR MP3CHECK CONVERSIONS" >&2; exit 2; }
src=$1 dir=$2 mp3check=$3 conversions=$4
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)
prepare=$tools/convert/prepare-album.js
# Each part's size (WxH, or the icon's sizes), from the table of the album's parts.
declare -A size=()
while IFS=$'\t' read -r part _ value; do size[$part]=$value; done < <(node "$tools/album/album-rules.js" parts 5)
width() { printf '%s' "${size[$1]%x*}"; }
height() { printf '%s' "${size[$1]#*x}"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0 failed=0
check() {  # DESCRIPTION CONDITION...
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
eq() { [ "$1" = "$2" ] || { echo "  got '$1', want '$2'"; return 1; }; }
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }' || { echo "  got $1, want $2 +- $3"; return 1; }; }
seconds() { ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$1"; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
bmp24() { identify -format '%m %wx%h %[bit-depth] %[channels]' "$1"; }
folderSum() { (cd "$1" && find . -type f -exec sha256sum {} + | sort); }

sources=("$src"/song1.wav "$src"/song2.flac "$src"/song3.ogg "$src"/song4.mp3 "$src"/song5.mp3)
check "every song plays in the player" "$mp3check" "$dir"/song{1,2,3,4,5}.mp3
for n in 1 2 3 4 5; do
  check "song$n lasts as long as its source" near "$(seconds "$dir/song$n.mp3")" "$(seconds "${sources[n - 1]}")" 0.08
done
# frames MP3: its bytes after its ID3v2 tag, which the album's own tag replaces.
frames() { node --input-type=module -e "import { readFileSync } from 'node:fs'; import { untagged } from '$tools/convert/lib/id3.js'; process.stdout.write(untagged(readFileSync(process.argv[1])));" "$1"; }
check "song5, already in the player's format, is the band's frames byte for byte" cmp <(frames "$src/song5.mp3") <(frames "$dir/song5.mp3")

cx=$(($(width skin.bmp) / 2)) cy=$(($(height skin.bmp) / 2))
check "skin: ${size[skin.bmp]}, 24-bit" eq "$(bmp24 "$dir/skin.bmp")" "BMP3 ${size[skin.bmp]} 8 srgb"
check "skin: red left of the centre" eq "$(pixel "$dir/skin.bmp" $((cx - 3)) $cy)" FF0000
check "skin: blue right of the centre" eq "$(pixel "$dir/skin.bmp" $((cx + 3)) $cy)" 0000FF
check "skin: red at the left edge" eq "$(pixel "$dir/skin.bmp" 0 0)" FF0000
for lang in it en; do
  check "band-$lang: ${size[band-$lang.bmp]}, 24-bit" eq "$(bmp24 "$dir/band-$lang.bmp")" "BMP3 ${size[band-$lang.bmp]} 8 srgb"
done
cx=$(($(width band-it.bmp) / 2)) cy=$(($(height band-it.bmp) / 2))
check "band: one picture for both languages" cmp "$dir/band-it.bmp" "$dir/band-en.bmp"
# Red and blue's first hex digits: JPEG's decoders may differ by a level.
check "band: yellow above the middle" eq "$(pixel "$dir/band-it.bmp" $cx $((cy - 6)) | cut -c1,5)" F0
check "band: green below the middle" eq "$(pixel "$dir/band-it.bmp" $cx $((cy + 7)) | cut -c1,5)" 00
# Taller than the page's shape: kept whole at the page's width, in a palette of 8 bits a pixel
# (333x555 and 300x301), the source's first row at the top and its last at the foot.
bitsPerPixel() { od -An -tu1 -j28 -N1 "$1" | tr -d ' '; }
tallHeight() { awk -v w="$(width lyrics1-it.bmp)" -v sw="$1" -v sh="$2" 'BEGIN { printf "%d", sh * w / sw + 0.5 }'; }
size[lyrics1-it.bmp]=$(width lyrics1-it.bmp)x$(tallHeight 333 555) size[lyrics4-it.bmp]=$(width lyrics4-it.bmp)x$(tallHeight 300 301)
for page in "$dir"/lyrics*.bmp; do
  check "$(basename "$page"): ${size[${page##*/}]}" eq "$(bmp24 "$page")" "BMP3 ${size[${page##*/}]} 8 srgb"
done
for page in lyrics1-it lyrics4-it; do
  check "$page, taller than the page: 8 bits a pixel" eq "$(bitsPerPixel "$dir/$page.bmp")" 8
done
check "the other pages: 24 bits a pixel" eq "$(for page in lyrics1-en lyrics2-it lyrics3-it lyrics5-en; do bitsPerPixel "$dir/$page.bmp"; done | sort -u)" 24
check "lyrics1-it: the source's top at the top" eq "$(pixel "$dir/lyrics1-it.bmp" 200 0)" 402060
check "lyrics1-it: the source's foot at the foot" eq "$(pixel "$dir/lyrics1-it.bmp" 200 $(($(height lyrics1-it.bmp) - 1)))" D0A0F0
check "lyrics4-it: the source's foot at the foot" eq "$(pixel "$dir/lyrics4-it.bmp" 200 $(($(height lyrics4-it.bmp) - 1)))" A0F0C0
cx=$(($(width lyrics5-en.bmp) / 2)) cy=$(($(height lyrics5-en.bmp) / 2))
check "lyrics3-it, already in the player's format, is the band's file byte for byte" cmp "$src/lyrics3-it.bmp" "$dir/lyrics3-it.bmp"
check "lyrics5-en from SVG: orange left of the centre" eq "$(pixel "$dir/lyrics5-en.bmp" $((cx - 4)) $cy)" FF8000
check "lyrics5-en from SVG: purple right of the centre" eq "$(pixel "$dir/lyrics5-en.bmp" $((cx + 4)) $cy)" 8000FF
icons=""
for side in ${size[icon.ico]//,/ }; do icons+="width=$side --height=$side --bit-depth=32 "; done
check "icon: every size, 32 bits each" eq "$(icotool -l "$dir/icon.ico" | grep -o 'width=[0-9]* --height=[0-9]* --bit-depth=32' | tr '\n' ' ')" "$icons"

# Incremental, on copies: the build's own folders stay as the build left them.
cp -r "$src" "$work/band"
cp -r "$dir" "$work/out"
"$prepare" "$work/band" "$work/out" >"$work/again.log" 2>&1
check "a second run converts nothing" grep -q '^prepare-album: 0 converted, 19 up to date' "$work/again.log"
check "a title wider than the song list is reported" \
  grep -q "warning: the title of song 5, 'A title so very long that it cannot possibly fit into the song list', is about [0-9]* px wide" "$work/again.log"
check "the titles that fit are not reported" eq "$(grep -c 'warning: the title .* px wide' "$work/again.log")" 1
check "a title the player's fonts cannot draw is named, with its characters" \
  grep -q "warning: the title of song 3, 'Ünïcode – ほし ✓ 🎸', holds 'ほ' (U+307B), 'し' (U+3057), '🎸' (U+1F3B8), which the player's fonts cannot draw" "$work/again.log"
# A band that moves its folder: a new prepared album, none of it converted again.
cp -r "$src" "$work/moved"
ALBUM_CONVERSIONS=$conversions "$prepare" "$work/moved" "$work/moved-out" >"$work/moved.log" 2>&1
check "a moved folder is not converted again" grep -q '^prepare-album: 0 converted, 19 up to date' "$work/moved.log"
check "a moved folder's files are said to be as converted before" \
  eq "$(grep -c '^prepare-album: .* from .*, as converted before$' "$work/moved.log")" 19
same=0
for f in "$dir"/*.mp3 "$dir"/*.bmp "$dir"/icon.ico "$dir"/album.json; do cmp -s "$f" "$work/moved-out/${f##*/}" && same=$((same + 1)); done
check "a moved folder gives the same files" eq "$same" 20

echo 'One more line' >>"$work/band/lyrics3-en.txt"
before=$(folderSum "$work/band")
"$prepare" "$work/band" "$work/out" >"$work/changed.log" 2>&1
check "a changed file is converted alone" eq "$(grep -c ' from ' "$work/changed.log") $(grep -o '[0-9]* converted' "$work/changed.log")" "1 1 converted"
check "the changed file's progress line names it" grep -q '^prepare-album: lyrics3-en.bmp from lyrics3-en.txt' "$work/changed.log"
check "the band's folder is only read" eq "$(folderSum "$work/band")" "$before"

# Titles without tracks.txt: song2 carries a title tag, with quotes, a backslash and a line break;
# song1 (a WAV) none. The names reach album.json as written, but for the line break, which a
# name cannot hold: it becomes a blank, with a warning.
rm "$work/band/tracks.txt"
tagTitle=$'Dal "tag"\\ \\x41\nseconda riga, città'
ffmpeg -v error -i "$src/song2.flac" -metadata title="$tagTitle" -c copy "$work/song2.flac"
mv "$work/song2.flac" "$work/band/song2.flac"
"$prepare" "$work/band" "$work/out" >"$work/tags.log" 2>&1
title() { node -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).songTitles[process.argv[2]])' "$work/out/album.json" "$1"; }
check "without tracks.txt, a title from the song's tag, quotes and backslash kept" eq "$(title 1)" "${tagTitle/$'\n'/ }"
check "a line break in a tag is said" grep -q "warning: .*song2.flac: the title tag holds a line break; it is read as a blank" "$work/tags.log"
check "without tracks.txt or a tag, the file's name" eq "$(title 0)" song1

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
