#!/usr/bin/env bash
# make-album.sh OUT_DIR TEXTS_JSON [--small] [SONG1 .. SONG5]
# Makes a small prepared album: five songs, plain generated pictures, and TEXTS_JSON (the names,
# addresses and captions) as its album.json. --small makes the least album a program can be
# compiled around: one-pixel pictures, a one-size icon and songs of 1 s (the templates' placeholder,
# which every written album replaces). Each SONG says what that song is (default sweep:N for song
# N, 3 s, or 1 s with --small):
#   sweep:N[:SECONDS]  a stereo 44100 Hz MPEG-1 Layer III song, 128 kbit/s, 3 s unless given.
#                      Its tone rises from 300*N Hz to 300*N+200 Hz, so the sound alone tells
#                      which song plays and how far it has got.
#   tagged:N           a sweep with an ID3v2 tag in front and an ID3v1 tag at the end
#   vbr:N              the sweep at variable bitrate (lame -V2), with lame's Xing header
#   vbr-noxing:N       the same without the Xing header, so only its frames tell its length
#   cbr-noinfo:N       the sweep at 128 kbit/s without lame's Info frame
#   cover:N            the sweep after an ID3v2 tag that holds a cover picture of about 500 KB
#   mono:N  48k:N      the sweep as a one-channel song, or at 48000 Hz
#   mpeg2:N            the sweep at 22050 Hz, which makes an MPEG-2 song
#   truncated:N        the first 40% of a sweep, cut in the middle of a frame
#   tiny:N             the first 300 bytes of a sweep, less than one block for the decoder
#   underblock:N       a whole MP3 of 418 bytes: four frames at 32 kbit/s, lame's Info frame
#                      first, less than one block for the decoder
#   boaster:N[:SECONDS] a sweep at 128 kbit/s whose Info frame claims 10^9 frames (7 hours)
#   freesync:N[:SECONDS] a sweep at 128 kbit/s followed by 4000 bytes of free-format frame
#                      headers, FF FB 00 00 over and over, one every 4 bytes
#   end-cbr:N  end-vbr:N  end-vbr-noxing:N  end-blocks:N  end-id3v1:N
#                      a sweep of 1 s that ends in 100 ms of a 6 kHz tone: at 128 kbit/s with
#                      the Info frame, at variable bitrate with and without the Xing header, at
#                      128 kbit/s padded with zeros to a whole number of 522-byte blocks, and at
#                      128 kbit/s with an ID3v1 tag at the end
#   garbage            noise bytes, no MPEG frames
#   empty              no bytes at all
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 OUT_DIR TEXTS_JSON [SONG1 .. SONG5]" >&2; exit 2; }
out=$1 texts=$2; shift 2
small=false
if [ "${1:-}" = --small ]; then small=true; shift; fi
recipes=("$@")
for n in 1 2 3 4 5; do [ -n "${recipes[n-1]:-}" ] || recipes[n-1]=sweep:$n$($small && echo :1 || true); done

mkdir -p "$out"
# Each part's size (WxH, or the icon's sizes), from the table of the album's parts.
declare -A size=()
while IFS=$'\t' read -r part _ value; do size[$part]=${value//[x,]/ }; done \
  < <(node "$(dirname "${BASH_SOURCE[0]}")/../album/album-rules.js" parts 5)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=sweep.sh
source "$(dirname "${BASH_SOURCE[0]}")/sweep.sh"
# endTone WAV_OUT N: the sweep of song N for 1 s, then 100 ms of a 6 kHz tone, high above it.
endTone() {
  sweep "$work/sweep.wav" "$2" 1 44100 2
  sox -R -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 0.1 sine 6000 vol 0.5
  sox -R "$work/sweep.wav" "$work/tone.wav" "$1"
}
encode() { lame --quiet --noreplaygain --cbr "$@"; }
encodeVbr() { lame --quiet --noreplaygain -V2 "$@"; }

makeSong() {
  local recipe=$1 target=$2 kind n seconds
  IFS=: read -r kind n seconds <<<"$recipe"
  seconds=${seconds:-3}
  case $kind in
    sweep) sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encode -b 128 -m j "$work/s.wav" "$target" ;;
    tagged)
      sweep "$work/s.wav" "$n" "$seconds" 44100 2
      encode -b 128 -m j --add-id3v2 --pad-id3v2-size 512 --tt "Song $n" --ta "Test Band" \
        --tl "Test Album" --tn "$n/5" "$work/s.wav" "$target" ;;
    vbr) sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encodeVbr -m j "$work/s.wav" "$target" ;;
    vbr-noxing) sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encodeVbr -t -m j "$work/s.wav" "$target" ;;
    cbr-noinfo) sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encode -t -b 128 -m j "$work/s.wav" "$target" ;;
    cover)
      sweep "$work/s.wav" "$n" "$seconds" 44100 2
      # Noise hardly compresses: a JPEG of about 500 KB.
      convert -seed "$n" -size 460x460 xc: +noise Random -quality 97 "$work/cover.jpg"
      encode -b 128 -m j --ti "$work/cover.jpg" --tt "Song $n" "$work/s.wav" "$target" ;;
    mono) sweep "$work/s.wav" "$n" "$seconds" 44100 1 && encode -b 128 -m m "$work/s.wav" "$target" ;;
    48k) sweep "$work/s.wav" "$n" "$seconds" 48000 2 && encode -b 128 -m j "$work/s.wav" "$target" ;;
    mpeg2) sweep "$work/s.wav" "$n" "$seconds" 22050 2 && encode -b 64 -m j "$work/s.wav" "$target" ;;
    truncated | tiny)
      sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encode -b 128 -m j "$work/s.wav" "$work/s.mp3"
      local size; size=$(stat -c %s "$work/s.mp3")
      head -c "$([ "$kind" = tiny ] && echo 300 || echo $((size * 2 / 5 + 7)))" "$work/s.mp3" >"$target" ;;
    underblock)
      sox -R -n -r 44100 -c 2 -b 16 "$work/s.wav" synth 0.06 sine "$((300 * n))" vol 0.5
      encode -b 32 --resample 44.1 -m j "$work/s.wav" "$target" ;;
    boaster)
      sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encode -b 128 -m j "$work/s.wav" "$target"
      # The Info frame: "Info", four bytes of flags, then the frame count, big-endian.
      local at; at=$(LC_ALL=C grep -obUa Info "$target" | head -n 1 | cut -d: -f1)
      printf '\x3b\x9a\xca\x00' | dd of="$target" bs=1 seek=$((at + 8)) conv=notrunc status=none ;;
    freesync)
      sweep "$work/s.wav" "$n" "$seconds" 44100 2 && encode -b 128 -m j "$work/s.wav" "$target"
      printf '\xff\xfb\x00\x00%.0s' $(seq 1000) >>"$target" ;;
    end-cbr) endTone "$work/s.wav" "$n" && encode -b 128 -m j "$work/s.wav" "$target" ;;
    end-vbr) endTone "$work/s.wav" "$n" && encodeVbr -m j "$work/s.wav" "$target" ;;
    end-vbr-noxing) endTone "$work/s.wav" "$n" && encodeVbr -t -m j "$work/s.wav" "$target" ;;
    end-blocks)
      endTone "$work/s.wav" "$n" && encode -b 128 -m j "$work/s.wav" "$target"
      local size; size=$(stat -c %s "$target")
      head -c $(((522 - size % 522) % 522)) /dev/zero >>"$target" ;;
    end-id3v1) endTone "$work/s.wav" "$n" && encode -b 128 -m j --id3v1-only --tt "Song $n" "$work/s.wav" "$target" ;;
    garbage) sox -R -n -t u8 -r 8000 -c 1 "$target" synth 3 whitenoise ;;
    empty) : >"$target" ;;
    *) echo "make-album: unknown song '$recipe'" >&2; exit 2 ;;
  esac
}

echo "make-album: $out: ${recipes[*]}"
for n in 1 2 3 4 5; do makeSong "${recipes[n-1]}" "$out/song$n.mp3"; done

# bitmap FILE WIDTH HEIGHT FROM TO LABEL: a 24-bit BMP with a gradient and a label, each
# different, so a screenshot shows which one is on screen.
bitmap() {
  if $small; then set -- "$1" 1 1 "$4" "$5" "$6"; fi
  convert -size "$2x$3" "gradient:$4-$5" -fill white -font DejaVu-Sans -pointsize 28 \
    -gravity center -annotate 0 "$6" -type TrueColor "BMP3:$out/$1"
}
# shellcheck disable=SC2086 # each size is the width and the height
{
  bitmap skin.bmp ${size[skin.bmp]} '#2a3a5a' '#8a9aba' "skin"
  bitmap band-it.bmp ${size[band-it.bmp]} '#5a2a2a' '#ba8a6a' "gruppo"
  bitmap band-en.bmp ${size[band-en.bmp]} '#2a5a2a' '#6aba8a' "band"
  for n in 1 2 3 4 5; do
    bitmap "lyrics$n-it.bmp" ${size[lyrics$n-it.bmp]} "#$((n + 2))a4a2a" '#e0d0b0' "testo $n"
    bitmap "lyrics$n-en.bmp" ${size[lyrics$n-en.bmp]} "#2a4a$((n + 2))a" '#b0d0e0' "lyrics $n"
  done
}

pngs=()
for side in $($small && echo 16 || echo "${size[icon.ico]}"); do
  convert -size "${side}x$side" xc:none -fill '#d08030' -draw "circle $((side / 2)),$((side / 2)) $((side / 2)),1" \
    "PNG32:$work/icon$side.png"
  pngs+=("$work/icon$side.png")
done
icotool -c -o "$out/icon.ico" "${pngs[@]}"
cp "$texts" "$out/album.json"
