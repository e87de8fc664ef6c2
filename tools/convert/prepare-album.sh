#!/usr/bin/env bash
# Converts a band's album folder of ordinary files into the files the player carries:
#   song1.* .. songN.*     a song                         -> songN.mp3 (MPEG-1 Layer III, 44100 Hz, stereo)
#   skin.*, band-it.* and band-en.* (or band.*), lyricsN-LANG.*
#                          SVG or a still picture of the album rules' formats (its first frame)
#                                                         -> 24-bit BMPs of the exact sizes, by
#                          tools/convert/convert-picture.js, the page's own conversion
#   lyricsN-LANG.txt       the words                      -> a lyrics page in the EP's design
#   (no lyricsN-*)         an instrumental                -> a page in that design that says so
#   icon.*                 a picture (or ICO), its centre -> icon.ico of the icon's sizes
#   (no skin.*, band*.*, icon.*) a neutral skin, a page of the band's and the album's names, and
#                          the icon from the skin's centre, as the album rules draw them
# The pages drawn from text (lyrics as words, the band page, the neutral skin) are measured and
# drawn by draw-page.js, on the same modules as the Player Maker page (HarfBuzz, resvg).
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
for tool in node timeout sha256sum; do
  command -v "$tool" >/dev/null || die "missing tool '$tool' (run tools/install-deps.sh)"
done
rules=$here/../album/album-rules.js
selfHash=$(cat "${BASH_SOURCE[0]}" "$here/album-art.sh" "$art_dir/lyrics.svg" | sha256sum)
# The songs' conversion, its modules and the album rules it asks, and the codecs' packages: a
# change to any converts every song again.
songHash=$(cat "$here/convert-song.js" "$here"/lib/*.js "$here/package-lock.json" \
  "$here"/../album/lib/{mp3check,content,parts,wav,decodedLength,limits}.js | sha256sum)
# The picture conversion and its modules: an input of the pictures alone, so that a change to it
# converts no song again.
convertPicture=$here/convert-picture.js
pictureHash=$(cat "$convertPicture" "$here"/lib/{assets,nodeAssets,svg,picture,background,bmp,ico,gif}.js "$here"/package-lock.json | sha256sum)
# The album tools lay out the lyrics pages, draw-page.js draws them: an input of those alone, so
# that a change to the tools converts no song again.
pages=$here/draw-page.js
layoutHash=$(cat "$rules" "$here"/../album/lib/*.js "$pages" "$here"/lib/*.js | sha256sum)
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
# The plan names the format each picture is decoded as, once the album rules have checked its
# content, its size and, for an SVG, that it refers to no other file. The conversion
# (convert-picture.js, lib/picture.js: the page's own) reads the picture's bytes alone: an SVG
# drawn from them may take nothing from any file.
# convert_picture OUTPUT ARGS...: convert-picture.js, what it warned of said and kept in
# OUTPUT.said; a refusal, in its own words, ends the item.
convert_picture() {
  local name=$1
  shift
  timed node "$convertPicture" "$@" 2>"$tmp/$name.said" || { sayAgain "$tmp/$name.said"; rm -f "$tmp/$name.said"; exit 1; }
  sayAgain "$tmp/$name.said"
}
# fitted OUTPUT [small]: the source scaled to cover the part's size, cropped to the centre, as a
# 24-bit BMP, or with small, in 8 bits a pixel (its 256 nearest colours); a BMP already the
# player's, of that size, as it is.
fitted() {
  local name=$1 small=${2:-} width=${sizeOf[$1]%x*} height=${sizeOf[$1]#*x} f=${sourceOf[$1]} kind=${formatsOf[$1]}
  if [ "$kind" = BMP ] && is_bmp24 "$f" "$width" "$height"; then
    echo "prepare-album: $name from $(shownSource "$name"), as it is"; cp "$f" "$tmp/$name"; return 0
  fi
  echo "prepare-album: $name from $(shownSource "$name")"
  convert_picture "$name" picture "$f" "$kind" "${width}x$height" "$tmp/$name" ${small:+"$small"} "$(shownSource "$name")"
}

# picture OUTPUT PICTURE_HASH (an input of the picture, not read here): a skin, a band page or a
# lyrics picture of the page's shape.
picture() { fitted "$1"; }
# tallpage OUTPUT PICTURE_HASH: a lyrics picture taller than the page, kept whole at the page's width (the
# plan's size), in as few bits a pixel as it allows.
tallpage() { fitted "$1" small; }

# page OUTPUT N LANG LAYOUT_HASH (an input of the page, not read here): a lyrics page from the
# words, as tall as they need.
page() {
  local name=$1 f=${sourceOf[$1]} shown
  echo "prepare-album: $name from $(shownSource "$name")"
  # What its warnings call the words: the band's file, else the page, by no file of the build's.
  shown=$(basename "$f")
  [[ $f != "$out"/* ]] || shown="the instrumental page of song $2 ($3)"
  timed node "$pages" lyrics "$out/album.json" "$2" "$3" "$f" "$tmp/$name" "$shown" 2>"$tmp/$name.said" \
    || { sayAgain "$tmp/$name.said"; exit 1; }
  sayAgain "$tmp/$name.said"
}

# made OUTPUT LAYOUT_HASH: a part the folder leaves out, drawn by the album rules.
made() {
  local name=$1
  echo "prepare-album: $name from $(shownSource "$name")"
  timed node "$pages" made "$name" "${sourceOf[$name]}" "$tmp/$name" 2>"$tmp/$name.said" || { sayAgain "$tmp/$name.said"; exit 1; }
  sayAgain "$tmp/$name.said"
}

# icon OUTPUT PICTURE_HASH: the icon of the plan's sizes from a picture's centre; an ICO checked and kept as it is.
icon() {
  local f=${sourceOf[icon.ico]} kind=${formatsOf[icon.ico]}
  echo "prepare-album: icon.ico from $(shownSource icon.ico)"
  convert_picture icon.ico icon "$f" "$kind" "${sizeOf[icon.ico]}" "$tmp/icon.ico" "$(shownSource icon.ico)"
}

# --- Side by side, JOBS at a time, songs first: they take longest -------------------------------
start() {  # OUTPUT MAKER ARGS...
  poolStart "$1" produce "$@"
}
for part in "${parts[@]}"; do
  case ${conversionOf[$part]} in
    page) n=${part#lyrics} lang=${n#*-}; lang=${lang%.bmp}; start "$part" page "$part" "${n%%-*}" "$lang" "$layoutHash" ;;
    picture | tallpage | icon) start "$part" "${conversionOf[$part]}" "$part" "$pictureHash" ;;
    made) start "$part" made "$part" "$layoutHash" ;;
    song) start "$part" song "$part" "$songHash" ;;
    *) start "$part" "${conversionOf[$part]}" "$part" ;;
  esac
done
poolWait
[ $poolFailed -eq 0 ] || die "$src: $poolFailed of ${#parts[@]} files could not be converted"

made=$(cat "$tmp"/*.done | grep -c made || true)
echo "prepare-album: $made converted, $((${#parts[@]} - made)) up to date, in $out"
