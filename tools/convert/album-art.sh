# shellcheck shell=bash
# The pictures of an album, shared by tools/convert/render-album.sh (the EP, from its sources) and
# tools/convert/prepare-album.sh (a band's folder of ordinary files): the lyrics pages, drawn from
# their SVGs; every other picture is convert-picture.js's (lib/picture.js). Sourced, not run; every tool
# call is timed (tools/shell/timed-run.sh: the sourcing script sets toolLogs). Every function names
# the file it failed on and returns non-zero.

# shellcheck source=../shell/timed-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/timed-run.sh"
# The EP's page design; a band's lyrics given as text are laid out on the same page
# (tools/album/lib/lyrics.js).
art_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../album/art" && pwd)

# magick_file FILE: FILE's name as ImageMagick takes it: a '%d' in a name stands for a frame's
# number to it, so a folder named '100%done' would be read as '1000done'; '%%' is a '%'.
magick_file() { printf '%s' "${1//\%/%%}"; }

# is_bmp FILE W H BITS...: a classic-header, uncompressed BMP of exactly W x H (bottom-up), of
# one of BITS bits a pixel.
is_bmp() {
  local h w ht bits
  read -r -a h < <(od -An -tu1 -v -w64 -N34 "$1")
  [ ${#h[@]} -ge 34 ] || return 1
  w=$((h[18] | h[19] << 8 | h[20] << 16)) ht=$((h[22] | h[23] << 8 | h[24] << 16))
  for bits in "${@:4}"; do
    [ "${h[0]},${h[1]},${h[14]},${h[28]},${h[30]},$w,$ht" = "66,77,40,$bits,0,$2,$3" ] && return 0
  done
  return 1
}

# is_bmp24 FILE W H: a classic-header, uncompressed, 24-bit BMP of exactly W x H (bottom-up).
is_bmp24() { is_bmp "$1" "$2" "$3" 24; }

# to_bmp PICTURE OUT W H: flatten onto black and write a 24-bit bottom-up BMP with the classic header.
to_bmp() {
  timedRun "$1" convert "$(magick_file "$1")" -background black -alpha remove -alpha off -type TrueColor "BMP3:$(magick_file "$2")" || return 1
  is_bmp24 "$2" "$3" "$4" || { echo "$(basename "$0" .sh): $2 is not a ${3}x${4} 24-bit uncompressed BMP" >&2; return 1; }
}

# svg_to_bmp SVG OUT W H: the SVG drawn from its standard input, so that it can take nothing from
# any other file.
svg_to_bmp() {
  timedRun "$1" rsvg-convert -w "$3" -h "$4" -o "$2.png" <"$1" || return 1
  to_bmp "$2.png" "$2" "$3" "$4"
}
