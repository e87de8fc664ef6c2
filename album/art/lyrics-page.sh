#!/usr/bin/env bash
# Prints the SVG of one lyrics page: the words of a plain-text lyrics file
# laid out in two columns on the lyrics.svg template.
# Usage: lyrics-page.sh TEMPLATE LYRICS_TXT NUMBER TITLE SUBTITLE BAND
# Fails, naming the lyrics file, when a line is too wide or the words do not fit.
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: $0 TEMPLATE LYRICS_TXT NUMBER TITLE SUBTITLE BAND" >&2; exit 2; }
template=$1 lyrics=$2 number=$3 title=$4 subtitle=$5 band=$6
shopt -u patsub_replacement 2>/dev/null || true  # '&' in a replacement must stay literal

# Page geometry, matching lyrics.svg.
col_x=(24 227) col_width=192 top=99 bottom=262 line_h=17 gap=12

xml() { local s=$1; s=${s//&/&amp;}; s=${s//</&lt;}; s=${s//>/&gt;}; s=${s//\"/&quot;}; printf '%s' "$s"; }
die() { echo "lyrics-page: $lyrics: $*" >&2; exit 1; }

# Read stanzas: blank lines separate them, '#' lines are notes, a leading [chorus] marks a chorus.
stanzas=() chorus=() cur="" is_chorus=0
flush() { [ -n "$cur" ] && { stanzas+=("$cur"); chorus+=("$is_chorus"); }; cur="" is_chorus=0; }
while IFS= read -r line || [ -n "$line" ]; do
  line=${line%$'\r'}
  case $line in
    '#'*) continue ;;
    '') flush ;;
    '[chorus]') is_chorus=1 ;;
    *) cur+=${cur:+$'\n'}$line ;;
  esac
done < "$lyrics"
flush
[ ${#stanzas[@]} -gt 0 ] || die "no words found"

# Measure every line in one ImageMagick call, in the face it is drawn with.
args=()
for i in "${!stanzas[@]}"; do
  font=DejaVu-Sans-Condensed; [ "${chorus[$i]}" = 1 ] && font=DejaVu-Sans-Condensed-Oblique
  while IFS= read -r l; do args+=(-font "$font" label:"${l//%/%%}"); done <<< "${stanzas[$i]}"
done
mapfile -t widths < <(convert -pointsize 12 "${args[@]}" -format '%w\n' info:)
k=0
for i in "${!stanzas[@]}"; do
  while IFS= read -r l; do
    [ "${widths[$k]}" -le "$col_width" ] || die "line too wide (${widths[$k]} px > $col_width px): $l"
    k=$((k + 1))
  done <<< "${stanzas[$i]}"
done

# Split the stanzas between the two columns so the taller column is as short as possible.
height() {  # height of stanzas [$1, $2)
  local h=0 i n
  for ((i = $1; i < $2; i++)); do
    n=$(grep -c '' <<< "${stanzas[$i]}")
    h=$((h + n * line_h + (i > $1 ? gap : 0)))
  done
  echo $h
}
room=$((bottom - top + line_h)) best=-1 best_h=999999 count=${#stanzas[@]}
for ((s = 1; s <= count; s++)); do
  h1=$(height 0 "$s") h2=$(height "$s" "$count")
  if [ "$h1" -gt "$room" ] || [ "$h2" -gt "$room" ]; then continue; fi
  m=$((h1 > h2 ? h1 : h2))
  [ $m -lt $best_h ] && { best=$s; best_h=$m; }
done
[ $best -ge 0 ] || die "the words do not fit on the page; shorten them"

body="" y=$top col=0
for i in "${!stanzas[@]}"; do
  if [ "$i" -eq "$best" ]; then col=1 y=$top; fi
  style='fill="#ebe3d0"'; [ "${chorus[$i]}" = 1 ] && style='fill="#ffd28a" font-style="italic"'
  while IFS= read -r l; do
    body+="    <text x=\"${col_x[$col]}\" y=\"$y\" $style>$(xml "$l")</text>"$'\n'
    y=$((y + line_h))
  done <<< "${stanzas[$i]}"
  y=$((y + gap))
done

svg=$(<"$template")
svg=${svg//@NUMBER@/$(xml "$number")}
svg=${svg//@TITLE@/$(xml "$title")}
svg=${svg//@SUBTITLE@/$(xml "$subtitle")}
svg=${svg//@BAND@/$(xml "$band")}
svg=${svg//@BODY@/${body%$'\n'}}
printf '%s\n' "$svg"
