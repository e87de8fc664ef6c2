#!/usr/bin/env bash
# Converts a band's album folder of ordinary files into the files the player carries:
#   song1.* .. songN.*     a song                         -> songN.mp3 (MPEG-1 Layer III, 44100 Hz, stereo)
#   skin.*, band-it.* and band-en.* (or band.*), lyricsN-LANG.*
#                          SVG or a still picture of the album rules' formats (its first frame)
#                                                         -> 24-bit BMPs of the exact sizes
#   lyricsN-LANG.txt       the words                      -> a lyrics page in the EP's design
#   (no lyricsN-*)         an instrumental                -> a page in that design that says so
#   icon.*                 a picture (or ICO), its centre -> icon.ico of the icon's sizes
#   (no skin.*, band*.*, icon.*) a neutral skin, a page of the band's and the album's names, and
#                          the icon from the skin's centre, as the album rules draw them
# The parts, their formats and sizes, the names and every other text rule (album.conf,
# tracks.txt, tags, which file is which) are tools/album/album-rules.js's, which writes album.json
# and the plan of what to convert; this script only converts, JOBS items at a time (the cores
# where JOBS is unset). A file already in the player's format is copied byte for byte (a song's
# frames, under the album's own tag). The band's folder is
# only read.
# Usage: tools/convert/prepare-album.sh [--built-in-captions] SRC_DIR OUT_DIR
#   --built-in-captions: the player's own captions stand where the album gives none (the EP's);
#   a band's player gets the project's neutral ones.
#   SOCIAL_PAGE and PLAYER_PAGE in the environment replace album.conf's addresses for this run.
#   ALBUM_CONVERSIONS, when set, names a folder of earlier conversions shared by every album
#   prepared with it, each under the hash of what it was made from: a folder moved or copied
#   elsewhere, or another folder with some of the same files, is not converted again.
# Incremental: OUT_DIR/.stamps/NAME.sha256 holds a hash of what NAME was made from, and
# NAME.said what its conversion warned of, said again whenever NAME is kept.
set -euo pipefail
shopt -s nullglob
export LC_ALL=C.UTF-8

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=album-art.sh
source "$here/album-art.sh"
# shellcheck source=../shell/job-pool.sh
source "$here/../shell/job-pool.sh"
# shellcheck source=../shell/stamps.sh
source "$here/../shell/stamps.sh"

die() { echo "prepare-album: $*" >&2; exit 1; }
fail() { echo "prepare-album: $1: $2" >&2; exit 1; }  # FILE REASON
readOptions=()
if [ "${1:-}" = --built-in-captions ]; then readOptions=(--built-in-captions); shift; fi
[ $# -eq 2 ] || die "usage: $0 [--built-in-captions] SRC_DIR OUT_DIR"
# A relative name that starts with a dash is a folder's name, never an option of cd.
relative() { if [[ $1 == /* ]]; then printf '%s' "$1"; else printf './%s' "$1"; fi; }
[ -d "$(relative "$1")" ] || die "album folder not found: $1"
src=$(cd "$(relative "$1")" && pwd)
mkdir -p "$(relative "$2")/.stamps"
out=$(cd "$(relative "$2")" && pwd)
for tool in node convert identify rsvg-convert icotool timeout sha256sum; do
  command -v "$tool" >/dev/null || die "missing tool '$tool' (run tools/install-deps.sh)"
done
rules=$here/../album/album-rules.js
selfHash=$(cat "${BASH_SOURCE[0]}" "$here/album-art.sh" "$art_dir/lyrics.svg" | sha256sum)
# The songs' conversion, its modules and the album rules it asks, and the codecs' packages: a
# change to any converts every song again.
songHash=$(cat "$here/convert-song.js" "$here"/lib/*.js "$here/package-lock.json" \
  "$here"/../album/lib/{mp3check,content,parts,wav,decodedLength,limits}.js | sha256sum)
# The album tools lay out the lyrics pages: an input of those alone, so that a change to the
# tools converts no song again.
layoutHash=$(cat "$rules" "$here"/../album/lib/*.js | sha256sum)
tmp=$(mktemp -d "$out/.prepare.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
toolLogs=$tmp

lower() { printf '%s' "${1,,}"; }

# The text rules first: nothing is converted from a folder they refuse.
node "$rules" read "${readOptions[@]}" "$src" "$out"
declare -A sourceOf=() inputsOf=() conversionOf=() sizeOf=() formatsOf=() limits=()
parts=()
while IFS= read -r -d '' part && IFS= read -r -d '' source && IFS= read -r -d '' inputs &&
  IFS= read -r -d '' conversion && IFS= read -r -d '' size && IFS= read -r -d '' formats; do
  parts+=("$part") sourceOf[$part]=$source inputsOf[$part]=$inputs conversionOf[$part]=$conversion
  sizeOf[$part]=$size formatsOf[$part]=$formats
done <"$out/.rules/plan"
while IFS='=' read -r key value; do limits[$key]=$value; done <"$out/.rules/limits"

# --- Incremental making ------------------------------------------------------------------------
conversions=${ALBUM_CONVERSIONS:-}
[ -z "$conversions" ] || mkdir -p "$conversions"
# produce OUTPUT MAKER ARGS...: runs MAKER (which writes $tmp/OUTPUT, and what it warned of to
# $tmp/OUTPUT.said) unless OUTPUT was made from the same source, of the same name and kind, and
# names by this same script: here, or in the folder of earlier conversions, where its warnings
# are kept beside it and said again.
produce() {
  local name=$1 hash earlier done=made
  shift
  [ -s "${sourceOf[$name]}" ] || fail "${sourceOf[$name]}" "is empty"
  hash=$( { printf '%s\0' "$name" "$(basename "${sourceOf[$name]}")" "${inputsOf[$name]}" "$*" "$selfHash"
    cat "${sourceOf[$name]}"; } | sha256sum)
  if stampFresh "$out" "$name" "$hash"; then
    sayAgain "$out/.stamps/$name.said"
    echo kept >"$tmp/$name.done"
    return 0
  fi
  stampForget "$out" "$name"
  rm -f "$out/.stamps/$name.said"
  earlier=${conversions:+$conversions/${hash%% *}}
  if [ -n "$earlier" ] && [ -f "$earlier" ]; then
    echo "prepare-album: $name from $(shownSource "$name"), as converted before"
    sayAgain "$earlier.said"
    [ ! -f "$earlier.said" ] || cp "$earlier.said" "$tmp/$name.said"
    cp "$earlier" "$tmp/$name"
    done=kept
  else
    "$@"
    # Whole or not at all: other runs may read it at the same time. The warnings first, so that
    # a result found has its warnings beside it.
    if [ -n "$earlier" ]; then
      if [ -s "$tmp/$name.said" ]; then cp "$tmp/$name.said" "$earlier.said.$BASHPID" && mv "$earlier.said.$BASHPID" "$earlier.said"; fi
      cp "$tmp/$name" "$earlier.$BASHPID" && mv "$earlier.$BASHPID" "$earlier"
    fi
  fi
  [ ! -s "$tmp/$name.said" ] || mv "$tmp/$name.said" "$out/.stamps/$name.said"
  mv "$tmp/$name" "$out/$name"
  stampWrite "$out" "$name" "$hash"
  echo $done >"$tmp/$name.done"
}

# shownSource OUTPUT: what messages call OUTPUT's source: the band's file; for an instrumental's
# page, the words album-rules.js wrote in OUT_DIR; for a part the folder leaves out, the drawing
# the rules made there: neither is a file of the band's.
shownSource() {
  if [[ ${sourceOf[$1]} != "$out"/* ]]; then basename "${sourceOf[$1]}"
  elif [ "${conversionOf[$1]}" = page ]; then echo "the instrumental's words"
  else echo "the album's own drawing"; fi
}

# sayAgain FILE: what a conversion warned of, when it warned.
sayAgain() { [ ! -s "$1" ] || cat "$1" >&2; }

# --- Songs -------------------------------------------------------------------------------------
# song OUTPUT SONG_HASH (an input of the song, not read here): the conversion's own code
# (convert-song.js, lib/song.js, as the page's song worker runs it) decodes, resamples and
# encodes it, or keeps an MP3 the player plays as it is, and tags it with the album's names; it
# says what it converts from, and refuses, naming the band's file, what it cannot take.
song() {
  local name=$1 status=0
  timed node "$here/convert-song.js" "$name" "${sourceOf[$name]}" "$tmp/$name" "$out/.rules/$name.tags" || status=$?
  [ $status -ne 124 ] || fail "${sourceOf[$name]}" "its conversion took over $toolSeconds s"
  return $status
}

# --- Pictures ----------------------------------------------------------------------------------
# The plan names the decoder each picture goes to, as ImageMagick calls it (SVG: rsvg), once the
# album rules have checked its content, its size and, for an SVG, that it refers to no other
# file. Every tool reads the picture from its standard input: it is given no file name to
# follow, and an SVG drawn from no file may take nothing from any file.
# What the installed ImageMagick reads, of the formats bands use, for a refusal's message.
readable_pictures() {
  local format list=""
  local formats
  formats=$(convert -list format 2>/dev/null | awk '$3 ~ /^r/ { sub(/\*$/, "", $1); print $1 }')
  for format in ${limits[usualPictures]}; do grep -qx "$format" <<<"$formats" && list+="$format, "; done
  printf '%sSVG' "$list"
}
# picture OUTPUT [small]: the source scaled to cover the part's size, cropped to the centre, as a
# 24-bit BMP, or with small, in as few bits a pixel as its colours allow.
picture() {
  local name=$1 small=${2:-} width=${sizeOf[$1]%x*} height=${sizeOf[$1]#*x} f=${sourceOf[$1]} decoder=${formatsOf[$1]} size zoom
  if [ "$decoder" = BMP ] && is_bmp24 "$f" "$width" "$height"; then
    echo "prepare-album: $name from $(shownSource "$name"), as it is"; cp "$f" "$tmp/$name"; return 0
  fi
  echo "prepare-album: $name from $(shownSource "$name")"
  if [ "$decoder" = SVG ]; then
    # Drawn at the zoom that covers the page, so nothing is scaled up from a small raster.
    timed rsvg-convert -o "$tmp/$name.natural.png" <"$f" 2>/dev/null || fail "$f" "is not an SVG picture rsvg can draw"
    size=$(identify -format '%w %h' "PNG:$tmp/$name.natural.png")
    zoom=$(awk -v s="$size" -v w="$width" -v h="$height" 'BEGIN { split(s, d, " "); z = w / d[1]; if (h / d[2] > z) z = h / d[2]; print z * 1.001 }')
    timedRun "$f" rsvg-convert -z "$zoom" -o "$tmp/$name.png" <"$f" || fail "$f" "rsvg could not draw it"
    f=$tmp/$name.png decoder=PNG
  fi
  timed convert "$decoder:-[0]" -auto-orient -resize "${width}x${height}^" -gravity center -extent "${width}x${height}" \
    "PNG24:$tmp/$name.fitted.png" <"$f" 2>"$tmp/$name.convert.log" \
    || fail "$f" "is not a $decoder picture: no tool can read it; pictures may be $(readable_pictures)"
  "to_${small:+small_}bmp" "$tmp/$name.fitted.png" "$tmp/$name" "$width" "$height" || fail "$f" "could not be written as a BMP"
}

# tallpage OUTPUT: a lyrics picture taller than the page, kept whole at the page's width (the
# plan's size), in as few bits a pixel as it allows.
tallpage() { picture "$1" small; }

page() {  # OUTPUT N LANG LAYOUT_HASH (an input of the page, not read here)
  local name=$1 f=${sourceOf[$1]}
  echo "prepare-album: $name from $(shownSource "$name")"
  node "$rules" lyrics-page "$out/album.json" "$2" "$3" "$f" "$tmp/$name.svg" 2>"$tmp/$name.said" || { sayAgain "$tmp/$name.said"; exit 1; }
  sayAgain "$tmp/$name.said"
  svg_to_bmp "$tmp/$name.svg" "$tmp/$name" "${sizeOf[$name]%x*}" "${sizeOf[$name]#*x}" || fail "$(shownSource "$name")" "cannot be drawn as a page"
}

icon() {
  local f=${sourceOf[icon.ico]} decoder=${formatsOf[icon.ico]} size zoom
  echo "prepare-album: icon.ico from $(shownSource icon.ico)"
  case $decoder in
    ICO)
      icotool -l "$f" >/dev/null 2>&1 || fail "$f" "is not an ICO icon"
      cp "$f" "$tmp/icon.ico"; return 0 ;;
    SVG)
      timed rsvg-convert -o "$tmp/icon.natural.png" <"$f" 2>/dev/null || fail "$f" "is not an SVG picture rsvg can draw"
      size=$(identify -format '%w %h' "PNG:$tmp/icon.natural.png")
      if [ "${size% *}" != "${size#* }" ]; then
        # Not square: drawn so that its shorter side covers the largest size, then cropped as a raster.
        zoom=$(awk -v s="$size" -v most="${sizeOf[icon.ico]##*,}" 'BEGIN { split(s, d, " "); m = d[1] < d[2] ? d[1] : d[2]; z = most / m; print (z > 1 ? z : 1) * 1.001 }')
        timedRun "$f" rsvg-convert -z "$zoom" -o "$tmp/icon.drawn.png" <"$f" || fail "$f" "rsvg could not draw it"
        f=$tmp/icon.drawn.png decoder=PNG
      fi ;;
  esac
  ico_from "$decoder" "$f" "$tmp/icon.ico" "${sizeOf[icon.ico]//,/ }" || fail "$f" "could not be made into an icon"
}

# --- Side by side, JOBS at a time, songs first: they take longest -------------------------------
start() {  # OUTPUT MAKER ARGS...
  poolStart "$1" produce "$@"
}
for part in "${parts[@]}"; do
  case ${conversionOf[$part]} in
    page) n=${part#lyrics} lang=${n#*-}; lang=${lang%.bmp}; start "$part" page "$part" "${n%%-*}" "$lang" "$layoutHash" ;;
    song) start "$part" song "$part" "$songHash" ;;
    *) start "$part" "${conversionOf[$part]}" "$part" ;;
  esac
done
poolWait
[ $poolFailed -eq 0 ] || die "$src: $poolFailed of ${#parts[@]} files could not be converted"

made=$(cat "$tmp"/*.done | grep -c made || true)
echo "prepare-album: $made converted, $((${#parts[@]} - made)) up to date, in $out"
