#!/usr/bin/env bash
# Checks a rendered album folder (the output of tools/convert/render-album.sh):
#  - every song: MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s CBR, 120..240 s, not clipped, not
#    silent, ID3v2 and ID3v1 tags carrying the title, band, album and track number of album/
#    (a prepared album's ID3v2 album: its album.json's)
#  - every bitmap: classic-header, uncompressed, bottom-up 24-bit BMP of the right size
#  - icon.ico: 16, 32, 48, 64, 128, 256 px in that order, 32 bits per pixel, BMP entries (not PNG)
# Usage: check-rendered-album.sh ALBUM_DIR   (expected tags come from $ALBUM_SRC, default album/)
# Prints every failed check, then "N passed, M failed"; exits non-zero if any check failed.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 ALBUM_DIR" >&2; exit 2; }
dir=$1
src=${ALBUM_SRC:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../album" && pwd)}
rules=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/album" && pwd)/album-rules.js
for tool in mpg123 sox icotool od; do
  command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 2; }
done

passed=0 failed=0
pcm=$(mktemp)
trap 'rm -f "$pcm"' EXIT
check() {  # check DESCRIPTION CONDITION...: runs the condition, records and reports the result
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
eq() { [ "$1" = "$2" ] || { echo "  got '$1', want '$2'"; return 1; }; }
in_range() { (( $1 >= $2 && $1 <= $3 )) || { echo "  got $1, want $2..$3"; return 1; }; }

bytes() { od -An -tu1 -v -w64 -j "$2" -N "$3" "$1"; }     # FILE OFFSET COUNT (<=64) -> decimal bytes, one line
le32() { local b; read -r -a b < <(bytes "$1" "$2" 4); echo $(( b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24 )); }
# text of COUNT bytes at OFFSET, NULs and trailing blanks removed (ID3v1 fields)
field() { dd if="$1" bs=1 skip="$2" count="$3" status=none | tr -d '\0' | sed 's/ *$//'; }

conf() { sed -n "s/^$1=//p" "$src/album.conf" | head -n 1; }
band=$(conf band) album=$(conf album)
# A prepared album's songs carry one ID3v2 tag, of the player's names (album.json), whatever tag
# the rendered song had; the rendered song's ID3v1 tag stays at its end.
tagAlbum=$album
if [ -f "$dir/album.json" ]; then
  tagAlbum=$(node -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).release.album)' "$dir/album.json")
fi
mapfile -t tracks < <(grep -v -e '^#' -e '^[[:space:]]*$' "$src/tracks.txt")
ntracks=${#tracks[@]}
check "album/tracks.txt lists 5 tracks" eq "$ntracks" 5

# id3v2_text FILE FRAME_ID: text of one ID3v2.3/2.4 text frame (Latin-1, UTF-16 or UTF-8)
id3v2_text() {
  local f=$1 want=$2 h ver size pos id fsize enc
  read -r -a h < <(bytes "$f" 0 10); ver=${h[3]}
  size=$(( h[6] << 21 | h[7] << 14 | h[8] << 7 | h[9] )); pos=10
  while (( pos + 10 <= 10 + size )); do
    id=$(dd if="$f" bs=1 skip=$pos count=4 status=none)
    [[ $id =~ ^[A-Z0-9]{4}$ ]] || return 1
    read -r -a h < <(bytes "$f" $((pos + 4)) 4)
    if [ "$ver" = 4 ]; then fsize=$(( h[0] << 21 | h[1] << 14 | h[2] << 7 | h[3] ))
    else fsize=$(( h[0] << 24 | h[1] << 16 | h[2] << 8 | h[3] )); fi
    if [ "$id" = "$want" ]; then
      enc=$(bytes "$f" $((pos + 10)) 1 | tr -d ' ')
      case $enc in
        0) dd if="$f" bs=1 skip=$((pos + 11)) count=$((fsize - 1)) status=none | iconv -f LATIN1 -t UTF-8 ;;
        1|2) dd if="$f" bs=1 skip=$((pos + 11)) count=$((fsize - 1)) status=none | iconv -f "$([ "$enc" = 1 ] && echo UTF-16 || echo UTF-16BE)" -t UTF-8 ;;
        *) dd if="$f" bs=1 skip=$((pos + 11)) count=$((fsize - 1)) status=none ;;
      esac | tr -d '\0'
      return 0
    fi
    pos=$((pos + 10 + fsize))
  done
  return 1
}

for line in "${tracks[@]}"; do
  IFS='|' read -r n title _ <<< "$line"
  f="$dir/song$n.mp3" name="song$n.mp3"
  if [ ! -s "$f" ]; then check "$name exists" false; continue; fi

  read -r -a h < <(bytes "$f" 0 10)
  check "$name starts with an ID3v2 tag" eq "${h[0]},${h[1]},${h[2]}" "73,68,51"
  tag=$(( 10 + (h[6] << 21 | h[7] << 14 | h[8] << 7 | h[9]) ))
  check "$name ID3v2 title" eq "$(id3v2_text "$f" TIT2 || true)" "$title"
  check "$name ID3v2 artist" eq "$(id3v2_text "$f" TPE1 || true)" "$band"
  check "$name ID3v2 album" eq "$(id3v2_text "$f" TALB || true)" "$tagAlbum"
  check "$name ID3v2 track" eq "$(id3v2_text "$f" TRCK || true)" "$n/$ntracks"

  size=$(stat -c %s "$f") v1=$((size - 128))
  check "$name ends with an ID3v1 tag" eq "$(field "$f" $v1 3)" "TAG"
  check "$name ID3v1 title" eq "$(field "$f" $((v1 + 3)) 30)" "${title:0:30}"
  check "$name ID3v1 artist" eq "$(field "$f" $((v1 + 33)) 30)" "${band:0:30}"
  check "$name ID3v1 album" eq "$(field "$f" $((v1 + 63)) 30)" "${album:0:30}"
  check "$name ID3v1 track" eq "$(bytes "$f" $((v1 + 125)) 2 | xargs)" "0 $n"

  # First frame header after the ID3v2 tag.
  read -r -a b < <(bytes "$f" "$tag" 4)
  check "$name frame sync" eq "$(( b[0] == 255 && (b[1] & 0xE0) == 0xE0 ))" 1
  check "$name is MPEG-1" eq "$(( b[1] >> 3 & 3 ))" 3
  check "$name is Layer III" eq "$(( b[1] >> 1 & 3 ))" 1
  check "$name is 128 kbit/s" eq "$(( b[2] >> 4 ))" 9
  check "$name is 44100 Hz" eq "$(( b[2] >> 2 & 3 ))" 0
  check "$name is joint stereo" eq "$(( b[3] >> 6 ))" 1

  # Decode it all: length, constant bit rate over the whole file, and levels.
  if timeout 120 mpg123 -q -s "$f" >"$pcm"; then decoded=1; else decoded=0; fi
  check "$name decodes" eq "$decoded" 1
  secs=$(( $(stat -c %s "$pcm") / (44100 * 4) ))
  check "$name lasts 120..240 s" in_range "$secs" 120 240
  if [ "$secs" -gt 0 ]; then
    check "$name averages 128 kbit/s" in_range $(( (size - tag - 128) * 8 / secs / 1000 )) 126 131
  fi
  stats=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$pcm" -n stats 2>&1 || true)
  peak=$(awk '/^Pk lev dB/ {printf "%d", $4 * 10}' <<< "$stats")
  rms=$(awk '/^RMS lev dB/ {printf "%d", $4 * 10}' <<< "$stats")
  check "$name peak below 0 dBFS (no clipping), in tenths of dB" in_range "${peak:-0}" -200 -1
  check "$name loudness sensible (RMS -30..-10 dBFS), in tenths of dB" in_range "${rms:--999}" -300 -100
done

# bmp FILE W H: classic 24-bit uncompressed bottom-up BMP of that size
bmp() {
  local f="$dir/$1" w=$2 ht=$3 h
  [ -s "$f" ] || { echo "  missing $f"; return 1; }
  read -r -a h < <(bytes "$f" 0 34)
  eq "${h[0]},${h[1]}" "66,77" && eq "$(le32 "$f" 14)" 40 && eq "$(le32 "$f" 18)" "$w" \
    && eq "$(le32 "$f" 22)" "$ht" && eq "$(( h[28] | h[29] << 8 ))" 24 && eq "$(le32 "$f" 30)" 0 \
    && eq "$(stat -c %s "$f")" $(( 54 + (w * 3 + 3) / 4 * 4 * ht ))
}
# Each part's size (WxH, or the icon's sizes), from the table of the album's parts.
declare -A size=()
while IFS=$'\t' read -r part _ value; do size[$part]=$value; done < <(node "$rules" parts "$ntracks")
for part in "${!size[@]}"; do
  if [[ $part == *.bmp ]]; then check "$part is ${size[$part]} 24-bit" bmp "$part" "${size[$part]%x*}" "${size[$part]#*x}"; fi
done

# icon: icotool's listing, then each directory entry's image data must start with a BITMAPINFOHEADER.
ico="$dir/icon.ico"
if [ -s "$ico" ]; then
  icons=$(for side in ${size[icon.ico]//,/ }; do printf '%sx%s@32 ' "$side" "$side"; done)
  check "icon.ico lists ${size[icon.ico]} px at 32 bpp" eq \
    "$(icotool -l "$ico" | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2@\3/' | xargs)" \
    "${icons% }"
  count=$(( $(le32 "$ico" 4) & 0xFFFF ))
  check "icon.ico has an entry for each size" eq "$count" "$(wc -w <<<"${size[icon.ico]//,/ }")"
  for ((i = 0; i < count; i++)); do
    offset=$(le32 "$ico" $((6 + 16 * i + 12)))
    check "icon.ico entry $((i + 1)) is a BMP-style image" eq "$(le32 "$ico" "$offset")" 40
  done
else
  check "icon.ico exists" false
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
