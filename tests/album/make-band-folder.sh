#!/usr/bin/env bash
# make-band-folder.sh OUT_DIR [SONG_SECONDS]: a band's album folder as a band would hand it in, in
# ordinary formats that all need converting, except song 5, already in the player's format:
#   song1.wav 48 kHz mono, song2.flac, song3.ogg (Vorbis, 32 kHz), song4.mp3 MPEG-2 (22050 Hz),
#   song5.mp3 MPEG-1 44100 Hz stereo; each a sine rising from 300n to 300n + 200 Hz, as the test
#   albums' songs (tools/convert/make-album.sh), so the captured sound tells which song plays.
#   skin.png 1001x333 (wider than the skin): left half red, right half blue;
#   band.jpg 300x600 (taller than the page, one picture for both languages): top half yellow,
#   bottom half green; so the crop to the centre shows where the halves meet.
#   lyrics1-it.png, lyrics1-en.jpg, lyrics4-it.bmp odd sizes (the two taller than the page in
#   bands of a few colours, which fit a palette once scaled); lyrics3-it.bmp already in the
#   player's format; lyrics5-en.svg 200x100 (wider than the page): left half orange, right half
#   purple; the other lyrics as text; icon.png 300x300.
#   album.conf and tracks.txt with accents, quotes, a backslash and a title too wide for the list.
# The songs last 2 or 3 seconds; SONG_SECONDS, for tests that need no more than a song's kind,
# makes each last that long.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 OUT_DIR [SONG_SECONDS]" >&2; exit 2; }
out=$1 songSeconds=${2:-}
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../../tools/convert/sweep.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/convert/sweep.sh"
sweep "$out/song1.wav" 1 "${songSeconds:-2}" 48000 1
sweep "$out/song2.flac" 2 "${songSeconds:-3}" 44100 2
sweep "$out/song3.ogg" 3 "${songSeconds:-2}" 32000 2
sweep "$work/s4.wav" 4 "${songSeconds:-3}" 22050 2
lame --quiet --noreplaygain --cbr -b 64 -m j "$work/s4.wav" "$out/song4.mp3"
sweep "$work/s5.wav" 5 "${songSeconds:-2}" 44100 2
lame --quiet --noreplaygain --cbr -b 128 -m j "$work/s5.wav" "$out/song5.mp3"

convert -size 500x333 xc:'#ff0000' -size 501x333 xc:'#0000ff' +append "$out/skin.png"
convert -size 300x300 xc:'#ffff00' -size 300x300 xc:'#00ff00' -append -quality 95 "$out/band.jpg"
convert -size 333x185 xc:'#402060' -size 333x185 xc:'#807090' -size 333x185 xc:'#d0a0f0' -append "$out/lyrics1-it.png"
convert -size 777x301 gradient:'#204060-#a0d0f0' -quality 95 "$out/lyrics1-en.jpg"
# The page's size, from the table of the album's parts.
page=$(node "$(dirname "${BASH_SOURCE[0]}")/../../tools/album/album-rules.js" parts 5 | awk -F'\t' '$1 == "lyrics3-it.bmp" { print $3 }')
convert -size "$page" gradient:'#603020-#f0c0a0' -type TrueColor "BMP3:$out/lyrics3-it.bmp"
convert -size 300x150 xc:'#206030' -size 300x151 xc:'#a0f0c0' -append -type Palette "BMP3:$out/lyrics4-it.bmp"
cat >"$out/lyrics5-en.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <rect width="100" height="100" fill="#ff8000"/><rect x="100" width="100" height="100" fill="#8000ff"/>
</svg>
SVG
convert -size 300x300 xc:none -fill '#30a0d0' -draw 'circle 150,150 150,10' "PNG32:$out/icon.png"

for n in 2 5; do
  printf 'Verso %s, prima riga\nseconda riga\n\n[chorus]\nRitornello %s\n' "$n" "$n" >"$out/lyrics$n-it.txt"
done
for n in 2 3 4; do
  printf 'Verse %s, first line\nsecond line\n\n[chorus]\nChorus %s\n' "$n" "$n" >"$out/lyrics$n-en.txt"
done

cat >"$out/album.conf" <<'EOF'
band=Ørkenbåt "Echo"
album=Første Lys
year=2025
EOF
cat >"$out/tracks.txt" <<'EOF'
1|Café "Noir"
2|Back\slash Blues
3|Ünïcode – ほし ✓ 🎸
4|100% \x41 Real
5|A title so very long that it cannot possibly fit into the song list
EOF
