#!/usr/bin/env bash
# Turns a band's album folder of ordinary files into the files the player embeds:
#   song1.* .. song5.*     WAV, FLAC, Ogg Vorbis or MP3   -> songN.mp3 (MPEG-1 Layer III, 44100 Hz, stereo)
#   skin.*, band-it.* and band-en.* (or band.*), lyricsN-LANG.*
#                          PNG, JPEG, SVG or BMP          -> 24-bit BMPs of the exact sizes
#   lyricsN-LANG.txt       the words                      -> a lyrics page in the EP's design
#   icon.*                 one square PNG or SVG (or ICO) -> icon.ico with six sizes
#   album.conf, tracks.txt (optional)                     -> albumNames.h and release.env
# A file already in the player's format is copied byte for byte. The band's folder is only read.
# Usage: tools/prepare-album.sh SRC_DIR OUT_DIR [PLAYER_EXE]
#   OUT_DIR/release.env gets the release's names and PLAYER_EXE, the player to be built, as shell
#   settings.
# Incremental: OUT_DIR/.stamps/NAME.sha256 holds a hash of what NAME was made from.
set -euo pipefail
shopt -s nullglob
export LC_ALL=C.UTF-8

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
art_prefix=prepare-album
# shellcheck source=tools/album-art.sh
source "$here/album-art.sh"

die() { echo "prepare-album: $*" >&2; exit 1; }
fail() { echo "prepare-album: $1: $2" >&2; exit 1; }  # FILE REASON
[ $# -eq 2 ] || [ $# -eq 3 ] || die "usage: $0 SRC_DIR OUT_DIR [PLAYER_EXE]"
[ -d "$1" ] || die "album folder not found: $1"
src=$(cd "$1" && pwd)
mkdir -p "$2/.stamps"
out=$(cd "$2" && pwd)
exe=${3:-}
for tool in ffmpeg ffprobe lame convert identify rsvg-convert icotool iconv timeout sha256sum; do
  command -v "$tool" >/dev/null || die "missing tool '$tool' (run tools/install-deps.sh)"
done
selfHash=$(cat "${BASH_SOURCE[0]}" "$here/album-art.sh" "$art_dir/lyrics.svg" "$art_dir/lyrics-page.sh" | sha256sum)
tmp=$(mktemp -d "$out/.prepare.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

SONGS=5
MAX_SECONDS=1800  # the whole song is decoded into memory: half an hour is 300 MB of PCM
LIST_WIDTH=350    # the song list's room for text: 375 px less the drop-down button and borders
lower() { printf '%s' "${1,,}"; }

# --- Which file is which -----------------------------------------------------------------------
# find_source NAME...: the one file NAME.* (the first NAME that has one); empty when none.
find_source() {
  local base found
  for base; do
    found=("$src/$base".*)
    [ ${#found[@]} -le 1 ] || fail "$src" "${#found[@]} files for $base: $(basename -a "${found[@]}" | tr '\n' ' ')"
    [ ${#found[@]} -eq 0 ] || { printf '%s' "${found[0]}"; return 0; }
  done
}
declare -A sourceOf=()
missing=()
want() {  # OUTPUT DESCRIPTION NAME...
  local out=$1 what=$2
  shift 2
  sourceOf[$out]=$(find_source "$@") || exit 1
  [ -n "${sourceOf[$out]}" ] || missing+=("$what")
}
for n in $(seq $SONGS); do want "song$n.mp3" "song$n.*" "song$n"; done
want skin.bmp "skin.*" skin
want band-it.bmp "band-it.* (or band.*)" band-it band
want band-en.bmp "band-en.* (or band.*)" band-en band
for lang in it en; do
  for n in $(seq $SONGS); do want "lyrics$n-$lang.bmp" "lyrics$n-$lang.*" "lyrics$n-$lang"; done
done
want icon.ico "icon.*" icon
if [ ${#missing[@]} -gt 0 ]; then
  for m in "${missing[@]}"; do echo "prepare-album: $src: missing $m" >&2; done
  die "$src: ${#missing[@]} files missing; see README.md, \"The album folder\""
fi

# --- Album facts -------------------------------------------------------------------------------
conf() { [ -f "$src/album.conf" ] && sed -n "s/^$1=//p" "$src/album.conf" | tr -d '\r' | head -n 1; }
# probe FILE ENTRIES [OPTION...]: ffprobe's values for ENTRIES, one a line; nothing when it cannot.
probe() {
  local f=$1 entries=$2
  shift 2
  timeout "$art_timeout" ffprobe -v error "$@" -show_entries "$entries" -of default=nw=1:nk=1 "$f" 2>/dev/null || true
}
tag() {  # FILE NAME: the tag's whole text; Ogg keeps its tags on the stream
  local value
  value=$(probe "$1" "format_tags=$2")
  [ -n "$value" ] || value=$(probe "$1" "stream_tags=$2" -select_streams a:0)
  printf '%s' "$value"
}

band=$(conf band)
[ -n "$band" ] || band=$(tag "${sourceOf[song1.mp3]}" artist)
[ -n "$band" ] || band=$(basename "$src")
album=$(conf album)
[ -n "$album" ] || album=$(tag "${sourceOf[song1.mp3]}" album)
[ -n "$album" ] || album=$band
year=$(conf year)
playerTitle=$(conf title)
[ -n "$playerTitle" ] || playerTitle="$band Player"
product=$(conf product)
[ -n "$product" ] || product="$playerTitle ($album)"

titles=()
if [ -f "$src/tracks.txt" ]; then
  mapfile -t lines < <(sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$src/tracks.txt" | grep -a -v -e '^#' -e '^[[:space:]]*$' || true)
  [ ${#lines[@]} -eq $SONGS ] || fail "$src/tracks.txt" "${#lines[@]} titles; the player needs $SONGS, one N|Title a line"
  for i in "${!lines[@]}"; do
    [ "${lines[$i]%%|*}" = $((i + 1)) ] && [[ ${lines[$i]} == *'|'* ]] \
      || fail "$src/tracks.txt" "line '${lines[$i]}' should read $((i + 1))|Title"
    titles+=("${lines[$i]#*|}")
  done
else
  for n in $(seq $SONGS); do
    t=$(tag "${sourceOf[song$n.mp3]}" title)
    [ -n "$t" ] || t=$(basename "${sourceOf[song$n.mp3]%.*}")
    titles+=("$t")
  done
fi

valid() { printf '%s' "$2" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "$1" "is not UTF-8 text"; }
valid "$src/album.conf" "$band$album$year$playerTitle$product"
for i in "${!titles[@]}"; do valid "the title of song $((i + 1))" "${titles[i]}"; done

# --- Incremental making ------------------------------------------------------------------------
made=0 kept=0
# produce OUTPUT INPUTS MAKER ARGS...: runs MAKER (which writes $tmp/OUTPUT) unless OUTPUT was made
# from the same inputs by this same script; extra facts the result depends on go in INPUTS.
produce() {
  local name=$1 inputs=$2 hash old=""
  shift 2
  hash=$( { printf '%s\0' "$name" "$inputs" "$*" "$selfHash"; cat "${sourceOf[$name]}"; } | sha256sum)
  [ -f "$out/.stamps/$name.sha256" ] && read -r old <"$out/.stamps/$name.sha256"
  if [ -f "$out/$name" ] && [ "$old" = "$hash" ]; then kept=$((kept + 1)); return 0; fi
  rm -f "$out/.stamps/$name.sha256"
  "$@"
  mv "$tmp/$name" "$out/$name"
  echo "$hash" >"$out/.stamps/$name.sha256"
  made=$((made + 1))
}

# --- Songs -------------------------------------------------------------------------------------
declare -A SONG_FORMAT=([wav]=wav [flac]=flac [ogg]=ogg [oga]=ogg [mp3]=mp3)
song() {  # N
  local n=$1 f=${sourceOf[song$1.mp3]} ext codec rate channels format seconds
  ext=$(lower "${f##*.}")
  [ -n "${SONG_FORMAT[$ext]:-}" ] || fail "$f" "not a song the player takes: WAV, FLAC, Ogg Vorbis or MP3"
  format=$(probe "$f" format=format_name | head -n 1)
  [ -n "$format" ] || fail "$f" "no tool can decode it (ffmpeg does not recognise it as sound)"
  [[ ,$format, == *,${SONG_FORMAT[$ext]},* ]] || fail "$f" "is not a ${ext^^} file: it holds $format"
  codec=$(probe "$f" stream=codec_name -select_streams a:0)
  [ -n "$codec" ] || fail "$f" "holds no sound"
  rate=$(probe "$f" stream=sample_rate -select_streams a:0)
  channels=$(probe "$f" stream=channels -select_streams a:0)
  seconds=$(probe "$f" format=duration | head -n 1)
  if [[ $seconds =~ ^[0-9]+ ]] && [ "${BASH_REMATCH[0]}" -gt $MAX_SECONDS ]; then
    fail "$f" "lasts $((BASH_REMATCH[0] / 60)) minutes; a song may last at most $((MAX_SECONDS / 60))"
  fi
  if [ "$codec,$rate,$channels" = "mp3,44100,2" ]; then
    # Already MPEG-1 Layer III at 44100 Hz in stereo: the band's own bytes.
    echo "prepare-album: song$n.mp3 from $(basename "$f"), as it is"
    cp "$f" "$tmp/song$n.mp3"
    return 0
  fi
  echo "prepare-album: song$n.mp3 from $(basename "$f") ($codec, $rate Hz, $channels channels)"
  timeout "$art_timeout" ffmpeg -v error -nostdin -i "$f" -map 0:a:0 -ac 2 -ar 44100 -sample_fmt s16 \
    -f wav -y "$tmp/song$n.wav" 2>"$tmp/ffmpeg.log" \
    || fail "$f" "no tool can decode it: $(tail -n 1 "$tmp/ffmpeg.log")"
  local bytes=$(($(stat -c %s "$tmp/song$n.wav") - 44))
  [ $bytes -gt 0 ] || fail "$f" "no tool can decode it: no sound came out"
  [ $bytes -le $((MAX_SECONDS * 176400)) ] || fail "$f" "lasts over $((MAX_SECONDS / 60)) minutes"
  local tags=(--tt "${titles[n - 1]}" --ta "$band" --tl "$album" --tn "$n/$SONGS")
  [ -z "$year" ] || tags+=(--ty "$year")
  art_run "$f" lame --quiet --noreplaygain --cbr -b 192 -m j -q 2 --add-id3v2 "${tags[@]}" \
    "$tmp/song$n.wav" "$tmp/song$n.mp3" || fail "$f" "lame could not encode it"
  rm -f "$tmp/song$n.wav"
}

# --- Pictures ----------------------------------------------------------------------------------
declare -A PICTURE_FORMAT=([png]=PNG [jpg]=JPEG [jpeg]=JPEG [bmp]=BMP [svg]=SVG)
# picture OUTPUT W H: the source scaled to cover W x H, cropped to the centre, as a 24-bit BMP.
picture() {
  local name=$1 width=$2 height=$3 f=${sourceOf[$1]} ext format size zoom
  ext=$(lower "${f##*.}")
  [ -n "${PICTURE_FORMAT[$ext]:-}" ] || fail "$f" "not a picture the player takes: PNG, JPEG, SVG or BMP"
  if [ "$ext" = svg ]; then
    # Drawn at the zoom that covers the page, so nothing is scaled up from a small raster.
    timeout "$art_timeout" rsvg-convert -o "$tmp/natural.png" "$f" 2>/dev/null || fail "$f" "is not an SVG picture rsvg can draw"
    size=$(identify -format '%w %h' "$tmp/natural.png")
    zoom=$(awk -v s="$size" -v w="$width" -v h="$height" 'BEGIN { split(s, d, " "); z = w / d[1]; if (h / d[2] > z) z = h / d[2]; print z * 1.001 }')
    art_run "$f" rsvg-convert -z "$zoom" -o "$tmp/$name.png" "$f" || fail "$f" "rsvg could not draw it"
    echo "prepare-album: $name from $(basename "$f")"
    f=$tmp/$name.png
  else
    format=$(identify -format '%m\n' "${f}[0]" 2>/dev/null | head -n 1) || true
    [ -n "$format" ] || fail "$f" "is not a ${PICTURE_FORMAT[$ext]} picture: no tool can read it"
    [ "$format" = "${PICTURE_FORMAT[$ext]}" ] || [ "$format$ext" = BMP3bmp ] \
      || fail "$f" "is not a ${PICTURE_FORMAT[$ext]} picture: it holds $format"
    [ "$ext" != bmp ] || ! is_bmp24 "$f" "$width" "$height" || {
      echo "prepare-album: $name from $(basename "$f"), as it is"; cp "$f" "$tmp/$name"; return 0; }
    echo "prepare-album: $name from $(basename "$f")"
  fi
  art_run "$f" convert "${f}[0]" -auto-orient -resize "${width}x${height}^" -gravity center -extent "${width}x${height}" \
    "PNG24:$tmp/$name.fitted.png" || fail "$f" "ImageMagick could not read it"
  to_bmp "$tmp/$name.fitted.png" "$tmp/$name" "$width" "$height" || fail "$f" "could not be written as a BMP"
}

lyrics() {  # N LANG
  local n=$1 lang=$2 name=lyrics$1-$2.bmp subtitle
  local f=${sourceOf[$name]}
  [ "$(lower "${f##*.}")" = txt ] || { picture "$name" 436 277; return; }
  echo "prepare-album: $name from $(basename "$f")"
  if [ "$lang" = it ]; then subtitle="$album · traccia $n di $SONGS"; else subtitle="$album, track $n of $SONGS"; fi
  lyrics_page "$f" "$n" "${titles[n - 1]}" "$subtitle" "$band" "$tmp/$name" || fail "$f" "cannot be laid out as a page"
}

icon() {
  local f=${sourceOf[icon.ico]} ext size s pngs=()
  ext=$(lower "${f##*.}")
  echo "prepare-album: icon.ico from $(basename "$f")"
  case $ext in
    ico)
      icotool -l "$f" >/dev/null 2>&1 || fail "$f" "is not an ICO icon"
      cp "$f" "$tmp/icon.ico"; return 0 ;;
    svg)
      timeout "$art_timeout" rsvg-convert -o "$tmp/natural.png" "$f" 2>/dev/null || fail "$f" "is not an SVG picture rsvg can draw"
      size=$(identify -format '%w %h' "$tmp/natural.png") ;;
    png)
      [ "$(identify -format '%m\n' "${f}[0]" 2>/dev/null | head -n 1)" = PNG ] || fail "$f" "is not a PNG picture"
      size=$(identify -format '%w %h' "${f}[0]") ;;
    *) fail "$f" "the icon must be one square PNG or SVG" ;;
  esac
  [ "${size% *}" = "${size#* }" ] || fail "$f" "is ${size/ /x}; the icon must be square"
  for s in 16 32 48 64 128 256; do
    if [ "$ext" = svg ]; then
      art_run "$f" rsvg-convert -w $s -h $s -o "$tmp/icon$s.png" "$f" || fail "$f" "rsvg could not draw it"
    else
      art_run "$f" convert "${f}[0]" -resize "${s}x$s" "PNG32:$tmp/icon$s.png" || fail "$f" "ImageMagick could not read it"
    fi
    pngs+=("$tmp/icon$s.png")
  done
  art_run "$f" icotool -c -b 32 -o "$tmp/icon.ico" "${pngs[@]}" || fail "$f" "icotool could not make the icon"
}

for n in $(seq $SONGS); do produce "song$n.mp3" "${titles[n - 1]}|$band|$album|$year" song "$n"; done
produce skin.bmp "" picture skin.bmp 586 272
produce band-it.bmp "" picture band-it.bmp 436 277
produce band-en.bmp "" picture band-en.bmp 436 277
for lang in it en; do
  for n in $(seq $SONGS); do produce "lyrics$n-$lang.bmp" "${titles[n - 1]}|$band|$album" lyrics "$n" "$lang"; done
done
produce icon.ico "" icon

# --- The band's names --------------------------------------------------------------------------
# wide TEXT: a C and resource-script wide literal. Everything but plain ASCII becomes a \x escape of
# one UTF-16 unit, closing the literal after it so a following hex digit cannot join the escape.
wide() {
  local units u lit='L"'
  units=$(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx2) || return 1
  for u in $units; do
    if [[ $u == 00[2-7][0-9a-f] && $u != 007f && $u != 0022 && $u != 005c && $u != 003f ]]; then
      lit+=$(printf '%b' "\\x${u:2}")
    else
      lit+="\\x$u\" L\""
    fi
  done
  printf '%s"' "$lit"
}
copyright="Copyright (C) ${year:+$year }$band"
{
  echo "// The names of $(basename "$src"), made by tools/prepare-album.sh."
  echo "#pragma once"
  echo "#define ALBUM_PLAYER_TITLE $(wide "$playerTitle")"
  echo "#define ALBUM_COMPANY_NAME $(wide "$band")"
  echo "#define ALBUM_PRODUCT_NAME $(wide "$product")"
  echo "#define ALBUM_COPYRIGHT $(wide "$copyright")"
  for i in "${!titles[@]}"; do echo "#define ALBUM_SONG$((i + 1))_TITLE $(wide "  ${titles[i]}")"; done
} >"$tmp/albumNames.h"
cmp -s "$tmp/albumNames.h" "$out/albumNames.h" || mv "$tmp/albumNames.h" "$out/albumNames.h"

# A title wider than the list is cut off there. The list draws in the system font; DejaVu Sans
# Bold at 13 px is as tall and a little wider, so what fits here fits there.
mapfile -t widths < <(for t in "${titles[@]}"; do
  convert -font DejaVu-Sans-Bold -pointsize 13 label:"  ${t//%/%%}" -format '%w\n' info:; done)
for i in "${!titles[@]}"; do
  [ "${widths[i]}" -le $LIST_WIDTH ] \
    || echo "prepare-album: warning: the title of song $((i + 1)), '${titles[i]}', is about ${widths[i]} px wide; the song list shows $LIST_WIDTH px of it" >&2
done

quote() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
slug=$(printf '%s' "$playerTitle" | iconv -f UTF-8 -t ASCII//TRANSLIT 2>/dev/null | tr 'A-Z' 'a-z' \
  | sed -e 's/[^a-z0-9]\{1,\}/-/g' -e 's/^-//' -e 's/-$//') || true
[ -n "$slug" ] || slug=player
{
  echo "# The release's names, made by tools/prepare-album.sh from $src."
  echo "RELEASE_NAME=$(quote "$slug")"
  echo "PLAYER_TITLE=$(quote "$playerTitle")"
  echo "BAND_NAME=$(quote "$band")"
  echo "ALBUM_TITLE=$(quote "$album")"
  echo "ALBUM_YEAR=$(quote "$year")"
  echo "PLAYER_EXE=$(quote "$exe")"
} >"$out/release.env"
touch "$out/.stamps/prepare.done"
echo "prepare-album: $made converted, $kept up to date, in $out"
