#!/usr/bin/env bash
# make-new-band-folder.sh OUT_DIR trio|dozen|twenty|single|single-picture|kept|formats: a new band's album folder, as docs/bands.md asks for it,
# of short songs (each a sine rising from 300n to 300n + 200 Hz, as the test albums' songs, so
# the captured sound tells which song plays):
#   trio   three songs (a WAV, a FLAC and an MP3 in the player's format), no lyrics at all, PNG
#          pictures, a band name and three titles, and no captions: the player's are neutral.
#   dozen  twelve songs, pictures in WebP (the skin, the band in each language, the first two
#          songs' lyrics pages, the icon), the words of songs 3 to 6 (song 6's in English the 60
#          lines of tests/album/long-lyrics.txt: long lines, tabs and indents, a page taller than
#          the window), songs 7 to 12 instrumentals, and captions of its own in both languages.
#   twenty the most songs a player takes, of half a second each, no lyrics, no tracks.txt.
#   single one song of a second, no album name, no lyrics, no tracks.txt.
#   single-picture
#          a single as a band ships it: one song and one wide picture, its skin; nothing else, so
#          the band page, the lyrics pages and the icon are all the rules' own.
#   kept   two songs and every picture already in the player's formats (MP3s at 44100 Hz stereo,
#          24-bit BMPs of the parts' own sizes, an ICO of the icon's sizes), so that both roads,
#          `make player` and the page, keep every file as it is and convert nothing.
#   formats every song format both roads take, each at a rate, depth or channel count that must
#          be converted (a mono 48 kHz WAV, AIFF, AIFF-C of little-endian samples, a 24-bit 96 kHz
#          FLAC, Ogg Vorbis at 32 kHz, Opus in an .opus and in an .ogg, an MP3 at 22050 Hz), and
#          pictures of the other kinds taken: a GIF skin, JPEG and AVIF band pages, a transparent
#          PNG, an 8-bit BMP and SVG lyrics pages, an SVG icon.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OUT_DIR trio|dozen|twenty|single|single-picture|kept|formats" >&2; exit 2; }
out=$1 kind=$2
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../../tools/convert/sweep.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/convert/sweep.sh"

case $kind in
  trio)
    sweep "$out/song1.wav" 1 1 44100 2
    sweep "$out/song2.flac" 2 1.5 48000 2
    sweep "$work/s3.wav" 3 1 44100 2
    lame --quiet --noreplaygain --cbr -b 128 -m j "$work/s3.wav" "$out/song3.mp3"
    convert -size 586x272 gradient:'#203040-#80a0c0' "$out/skin.png"
    convert -size 436x277 gradient:'#402020-#c08080' "$out/band.png"
    convert -size 64x64 xc:none -fill '#d08030' -draw 'circle 32,32 32,4' "PNG32:$out/icon.png"
    printf 'band=Trio Senza Parole\nalbum=Tre\n' >"$out/album.conf"
    printf '1|Alba\n2|Mezzogiorno\n3|Tramonto\n' >"$out/tracks.txt"
    ;;
  dozen)
    for n in $(seq 1 12); do sweep "$work/s$n.wav" "$n" 1 44100 2; done
    for n in $(seq 1 12); do
      case $((n % 3)) in
        0) cp "$work/s$n.wav" "$out/song$n.wav" ;;
        1) sox "$work/s$n.wav" "$out/song$n.flac" ;;
        2) lame --quiet --noreplaygain --cbr -b 128 -m j "$work/s$n.wav" "$out/song$n.mp3" ;;
      esac
    done
    convert -size 600x280 gradient:'#103020-#60c090' "$out/skin.webp"
    convert -size 436x277 gradient:'#302010-#c09060' "$out/band-it.webp"
    convert -size 436x277 gradient:'#102030-#6090c0' "$out/band-en.webp"
    for lang in it en; do
      convert -size 500x300 gradient:'#301030-#c060c0' "$out/lyrics1-$lang.webp"
      convert -size 436x277 gradient:'#303010-#c0c060' "$out/lyrics2-$lang.webp"
    done
    convert -size 128x128 xc:'#3060d0' -fill white -draw 'circle 64,64 64,20' "$out/icon.webp"
    for n in 3 4 5 6; do
      printf 'Strofa %s\nseconda riga\n' "$n" >"$out/lyrics$n-it.txt"
      printf 'Verse %s\nsecond line\n' "$n" >"$out/lyrics$n-en.txt"
    done
    cp "$(dirname "${BASH_SOURCE[0]}")/long-lyrics.txt" "$out/lyrics6-en.txt"
    cat >"$out/album.conf" <<'CONF'
band=Dozzina & Co.
album=Dodici Lune
year=2026
song_list_heading.it=Le nostre lune >
song_list_heading.en=Our moons >
band_button.it=Chi siamo
band_button.en=Who we are
social_button.it=Seguici
social_button.en=Follow us
lyrics_button.it=Le parole
lyrics_button.en=The words
band_window_title.it=Chi siamo
band_window_title.en=Who we are
lyrics_window_title.it=Parole
lyrics_window_title.en=Words
no_song_message.it=Prima scegli una luna
no_song_message.en=Choose a moon first
CONF
    for n in $(seq 1 12); do printf '%s|Luna %s\n' "$n" "$n"; done >"$out/tracks.txt"
    ;;
  single-picture)
    sweep "$out/song1.wav" 1 1 44100 2
    # As wide as a camera's 16:9, green at the centre that the icon is cropped to, red beyond it.
    convert -size 1410x793 xc:'#c03020' -fill '#30c040' -draw 'rectangle 309,0 1100,793' "$out/skin.jpg"
    ;;
  twenty)
    for n in $(seq 1 20); do sweep "$out/song$n.wav" "$n" 0.5 44100 2; done
    convert -size 586x272 xc:'#304050' "$out/skin.png"
    convert -size 436x277 xc:'#503040' "$out/band.png"
    convert -size 32x32 xc:'#40a040' "$out/icon.png"
    printf 'band=Venti\n' >"$out/album.conf"
    ;;
  single)
    sweep "$out/song1.wav" 1 1 44100 2
    convert -size 586x272 xc:'#405030' "$out/skin.png"
    convert -size 436x277 xc:'#304050' "$out/band.png"
    convert -size 32x32 xc:'#a04040' "$out/icon.png"
    printf 'band=Nota Sola\n' >"$out/album.conf"
    ;;
  kept)
    for n in 1 2; do
      sweep "$work/s$n.wav" "$n" 1 44100 2
      lame --quiet --noreplaygain --cbr -b 128 -m j "$work/s$n.wav" "$out/song$n.mp3"
    done
    # The parts' sizes, from the table of the album's parts.
    parts=$(node "$(dirname "${BASH_SOURCE[0]}")/../../tools/album/album-rules.js" parts 2)
    sizeOf() { awk -F'\t' -v p="$1" '$1 == p { print $3 }' <<<"$parts"; }
    convert -size "$(sizeOf skin.bmp)" gradient:'#203050-#90b0e0' -type TrueColor "BMP3:$out/skin.bmp"
    convert -size "$(sizeOf band-it.bmp)" gradient:'#502030-#e090b0' -type TrueColor "BMP3:$out/band.bmp"
    for n in 1 2; do
      for lang in it en; do
        convert -size "$(sizeOf "lyrics$n-$lang.bmp")" gradient:"#30$n$n$n$n-#c0e0${n}0" -type TrueColor "BMP3:$out/lyrics$n-$lang.bmp"
      done
    done
    icons=()
    for size in $(sizeOf icon.ico | tr ',' ' '); do
      convert -size "${size}x$size" xc:none -fill '#40a0c0' -draw "circle $((size / 2)),$((size / 2)) $((size / 2)),1" "PNG32:$work/icon$size.png"
      icons+=("$work/icon$size.png")
    done
    icotool -c -o "$out/icon.ico" "${icons[@]}"
    printf 'band=Tenuti Come Sono\nalbum=Niente da Fare\nyear=2026\n' >"$out/album.conf"
    printf '1|Primo\n2|Secondo\n' >"$out/tracks.txt"
    ;;
  formats)
    sweep "$out/song1.wav" 1 1 48000 1
    sweep "$work/s2.wav" 2 1 44100 2 && sox "$work/s2.wav" "$out/song2.aiff"
    sweep "$work/s3.wav" 3 1 44100 2 && ffmpeg -nostdin -v error -i "$work/s3.wav" -c:a pcm_s16le "$out/song3.aifc"
    sox -R -n -r 96000 -c 2 -b 24 "$out/song4.flac" synth 1 sine 1200-1400 vol 0.5
    sweep "$work/s5.wav" 5 1 32000 2 && sox "$work/s5.wav" "$out/song5.ogg"
    sweep "$work/s6.wav" 6 1 48000 2 && ffmpeg -nostdin -v error -i "$work/s6.wav" -c:a libopus -bitexact "$out/song6.opus"
    sweep "$work/s7.wav" 7 1 48000 2 && ffmpeg -nostdin -v error -i "$work/s7.wav" -c:a libopus -bitexact "$out/song7.ogg"
    sweep "$work/s8.wav" 8 1 22050 2 && lame --quiet --noreplaygain --cbr -b 96 "$work/s8.wav" "$out/song8.mp3"
    convert -size 600x300 gradient:'#204060-#a0c0e0' "$out/skin.gif"
    convert -size 436x277 gradient:'#402010-#e0a080' "$out/band-it.jpg"
    convert -size 436x277 gradient:'#104020-#80e0a0' "$out/band-en.avif"
    convert -size 436x277 xc:none -fill '#e0c040' -draw 'circle 218,138 218,20' "PNG32:$out/lyrics1-it.png"
    convert -size 436x277 gradient:'#301040-#c080e0' -colors 64 -type Palette -compress None "BMP3:$out/lyrics1-en.bmp"
    for lang in it en; do
      printf '<svg xmlns="http://www.w3.org/2000/svg" width="436" height="277"><rect width="436" height="277" fill="#%s"/><circle cx="218" cy="138" r="100" fill="#f0f0f0"/></svg>\n' \
        "$([ $lang = it ] && echo 603020 || echo 206030)" >"$out/lyrics2-$lang.svg"
    done
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" rx="12" fill="#d04080"/></svg>\n' >"$out/icon.svg"
    printf 'Prima riga\nseconda riga\n' >"$out/lyrics3-it.txt"
    printf 'First line\nsecond line\n' >"$out/lyrics3-en.txt"
    printf 'band=Ogni Formato\nalbum=Otto Modi\nyear=2026\n' >"$out/album.conf"
    for n in $(seq 1 8); do printf '%s|Modo %s\n' "$n" "$n"; done >"$out/tracks.txt"
    ;;
  *) echo "$0: no folder '$kind'" >&2; exit 2 ;;
esac
