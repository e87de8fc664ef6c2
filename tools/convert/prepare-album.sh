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
# where JOBS is unset). A file already in the player's format is copied byte for byte. The band's folder is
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
for tool in node ffmpeg ffprobe lame convert rsvg-convert timeout sha256sum; do
  command -v "$tool" >/dev/null || die "missing tool '$tool' (run tools/install-deps.sh)"
done
rules=$here/../album/album-rules.js
selfHash=$(cat "${BASH_SOURCE[0]}" "$here/album-art.sh" "$art_dir/lyrics.svg" | sha256sum)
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
# The whole song is decoded into memory: half an hour is 300 MB of PCM.
MAX_SECONDS=${limits[maxSongSeconds]}
[[ $MAX_SECONDS =~ ^[0-9]+$ ]] || die "the album tools give no song length limit"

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

# probe FILE ENTRIES [OPTION...]: ffprobe's values for ENTRIES, one a line; nothing when it cannot.
# ffprobe and ffmpeg read a song only by the song formats' own demuxers, never a playlist's.
probe() {
  local f=$1 entries=$2
  shift 2
  timed ffprobe -v error -format_whitelist "${limits[songDemuxers]}" "$@" -show_entries "$entries" -of default=nw=1:nk=1 "$f" 2>/dev/null || true
}

# --- Songs -------------------------------------------------------------------------------------
# damage FILE FORMAT HEADER_SECONDS DECODED_BYTES DECODER_LOG: refuses a song the decoder
# complained about, or, of a FLAC or a WAV, whose header gives its length exactly, one that the
# album rules find decoded short of it: such a file is cut or damaged, and would play as part of
# the song.
damage() {
  local f=$1 format=$2 header=$3 bytes=$4 log=$5 complaint short=""
  complaint=$(sed -n 's/^\[\([A-Za-z0-9_]*\) @ 0x[0-9a-f]*\] /\1: /; 1p' "$log")
  if [[ ,$format, == *,flac,* || ,$format, == *,wav,* ]] && [ -n "$header" ]; then
    short=$(node "$rules" cut-short "$header" "$bytes") || exit 1
  fi
  if [ -n "$complaint" ]; then
    fail "$f" "is damaged: the decoder reports '$complaint'${short:+; $short}"
  elif [ -n "$short" ]; then
    fail "$f" "is cut short or damaged: $short"
  fi
}

song() {  # OUTPUT
  local name=$1 f=${sourceOf[$1]} want=${formatsOf[$1]%% *} ext codec rate channels format seconds tags keep
  ext=$(lower "${f##*.}")
  [ -n "$want" ] || fail "$f" "not a song the player takes: ${limits[songsTaken]}"
  format=$(probe "$f" format=format_name | head -n 1)
  [ -n "$format" ] || fail "$f" "no tool can decode it (ffmpeg does not recognise it as sound)"
  [[ ,$format, == *,$want,* ]] || fail "$f" "is not a ${ext^^} file: it holds $format"
  codec=$(probe "$f" stream=codec_name -select_streams a:0)
  [ -n "$codec" ] || fail "$f" "holds no sound"
  rate=$(probe "$f" stream=sample_rate -select_streams a:0)
  channels=$(probe "$f" stream=channels -select_streams a:0)
  seconds=$(probe "$f" format=duration | head -n 1)
  if [[ $seconds =~ ^[0-9]+ ]] && [ "${BASH_REMATCH[0]}" -gt $MAX_SECONDS ]; then
    fail "$f" "lasts $((BASH_REMATCH[0] / 60)) minutes; a song may last at most $((MAX_SECONDS / 60))"
  fi
  keep=$(node "$rules" song-check "$f") || exit 1
  if [ "$keep" = as-it-is ]; then
    # Already an MP3 the player plays, all through: the band's own bytes.
    echo "prepare-album: $name from $(basename "$f"), as it is"
    cp "$f" "$tmp/$name"
    return 0
  fi
  echo "prepare-album: $name from $(basename "$f") ($codec, $rate Hz, $channels channels)"
  timed ffmpeg -v error -nostdin -format_whitelist "${limits[songDemuxers]}" -i "$f" -map 0:a:0 -ac 2 -ar 44100 -sample_fmt s16 \
    -f wav -y "$tmp/$name.wav" 2>"$tmp/$name.ffmpeg.log" \
    || fail "$f" "no tool can decode it: $(tail -n 1 "$tmp/$name.ffmpeg.log")"
  local bytes=$(($(stat -c %s "$tmp/$name.wav") - 44))
  [ $bytes -gt 0 ] || fail "$f" "no tool can decode it: no sound came out"
  [ $bytes -le "${limits[maxSongPcmBytes]}" ] || fail "$f" "lasts over $((MAX_SECONDS / 60)) minutes"
  local header=$seconds
  # ffprobe gives a WAV's length from what the file holds; its header's is the album rules' to read.
  [[ ,$format, != *,wav,* ]] || header=$(node "$rules" wav-seconds "$f") || exit 1
  damage "$f" "$format" "$header" "$bytes" "$tmp/$name.ffmpeg.log"
  mapfile -t -d '' tags <"$out/.rules/$name.tags"
  timedRun "$f" lame --quiet --noreplaygain --cbr -b 192 -m j -q 2 --add-id3v2 "${tags[@]}" \
    "$tmp/$name.wav" "$tmp/$name" || fail "$f" "lame could not encode it"
  rm -f "$tmp/$name.wav"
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
# 24-bit BMP, or with small, in 8 bits a pixel where its colours allow; a BMP already the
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
    *) start "$part" "${conversionOf[$part]}" "$part" ;;
  esac
done
poolWait
[ $poolFailed -eq 0 ] || die "$src: $poolFailed of ${#parts[@]} files could not be converted"

made=$(cat "$tmp"/*.done | grep -c made || true)
echo "prepare-album: $made converted, $((${#parts[@]} - made)) up to date, in $out"
