#!/usr/bin/env bash
# make-tall-page-folder.sh OUT_DIR: the test band's folder (make-band-folder.sh) with songs of a
# minute, so that a song picked still plays when its lyrics button is pressed, and song 2's English
# lyrics a picture as long as a long song's words: lyrics2-en.png, 872x4000,
# a grey ramp from black at the top to white at the foot, crossed every 34 rows by a black line 4
# rows high. At the page's width it is 2000 rows tall, and any two windowfuls of it differ.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
out=$1
"$(dirname "${BASH_SOURCE[0]}")/make-band-folder.sh" "$out" 60
rm "$out/lyrics2-en.txt"
lines=$(for ((y = 0; y < 4000; y += 34)); do printf 'rectangle 0,%d 871,%d ' "$y" $((y + 3)); done)
convert -size 872x4000 gradient:black-white -fill black -draw "$lines" -colorspace Gray -depth 8 "$out/lyrics2-en.png"
