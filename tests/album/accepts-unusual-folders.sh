#!/usr/bin/env bash
# accepts-unusual-folders.sh GOOD_FOLDER PREPARED_DIR PLAYER_EXE [NAME...]: the other half of the
# table of bad and unusual folders: each case changes a copy of a good band folder in a way a band
# may well hand in, and must build, with the documented default, and give names every later step
# can use. Each case prepares into a copy of PREPARED_DIR, what the build made of GOOD_FOLDER, so
# that it converts only what it changed. PLAYER_EXE stands in for the player in the release steps
# (dist, deb, install).
# NAME: the cases to run (default all); accepts-unusual-folders.sh --names lists them, one a line.
# Prints each failed case, then "N passed, M failed"; exits non-zero if any case failed.
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

field() {  # NAME: the prepared album.json's value at NAME (a JavaScript path)
  node -e 'const a = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")); process.stdout.write(String(eval("a." + process.argv[2])))' \
    "$work/out/album.json" "$1"
}
# The release's names as the release scripts see them: sourced in a shell of their own, every
# variable the file sets listed with its value.
sourced() { env -i bash -c 'before=$(compgen -v); . "$1"; comm -13 <(echo "$before" | sort) <(compgen -v | sort) | grep -v -x -e before -e "BASH_.*" -e _ -e PIPESTATUS | while read -r v; do printf "%s=%s\n" "$v" "${!v}"; done' _ "$1"; }

# name @ how the folder is changed (run in it; may export what make's command line would set)
#      @ a check, run after a successful preparation ($work/out, $work/log, $work/folder)
cases=(
  "no album.conf: the band from the first song's artist tag, else the folder's name @ rm album.conf
   @ [ \"\$(field release.band)\" = folder ] && [ \"\$(field windowTitle)\" = 'folder Player' ] && [ \"\$(field release.year)\" = '' ]"
  "no year: the release steps all work, the package version 1.0-1 @ sed -i /^year=/d album.conf
   @ releaseSteps && [ -f \$work/dist/orkenbat-echo-player_1.0-1_all.deb ] && ! grep -q '()' <(dpkg-deb --fsys-tarfile \$work/dist/*.deb | tar -xO ./usr/share/doc/orkenbat-echo-player/README)"
  "addresses on the command line replace album.conf's for this run @ printf 'social_page=https://social.example.org/conf\\nplayer_page=http://player.example.com/conf\\n' >>album.conf; export SOCIAL_PAGE=https://social.example.org/given
   @ [ \"\$(field socialPage)\" = https://social.example.org/given ] && [ \"\$(field playerPage)\" = http://player.example.com/conf ]"
  "then not: album.conf's addresses again @ printf 'social_page=https://social.example.org/conf\\n' >>album.conf
   @ [ \"\$(field socialPage)\" = https://social.example.org/conf ] && [ \"\$(field playerPage)\" = '' ]"
  "a line break in the folder's name injects nothing @ mv \"\$PWD\" \"\$PWD\"\$'\\nPLAYER_EXE=/bin/false\\necho INJECTED' && cd ..
   @ sourced \$work/release.env >\$work/vars && [ \"\$(cut -d= -f1 \$work/vars | tr '\\n' ' ')\" = 'ALBUM_TITLE ALBUM_YEAR BAND_NAME PLAYER_EXE PLAYER_TITLE RELEASE_ABOUT RELEASE_HEADING RELEASE_KIND RELEASE_NAME RELEASE_SUBJECT SONG_NEXT SONG_PICK ' ] && grep -qx 'PLAYER_EXE=/the/player.exe' \$work/vars && ! grep -q INJECTED \$work/vars"
  "a %d in the folder's name: its pictures are read as named @ convert -size 600x300 xc:'#123456' skin.png; convert -size 64x64 xc:'#40a040' icon.png; mv \"\$PWD\" \"\$PWD%d 100%\" && cd ..
   @ grep -q 'skin.bmp from skin.png' \$work/log && [ \"\$(convert \$work/out/skin.bmp -format '%[fx:int(255*p{10,10}.b)]' info:)\" = 86 ] && icotool -l \$work/out/icon.ico | grep -q 'width=256'"
  "a lyrics line that starts with an at sign is drawn as text @ printf '@/etc/hostname\\n@album.conf\\n' >lyrics2-it.txt
   @ grep -q 'lyrics2-it.bmp from lyrics2-it.txt' \$work/log && ! grep -qi 'policy\\|not authorized\\|unable' \$work/log"
  "lyrics lines wider than a column wrap @ for i in 1 2 3 4; do echo 'una riga lunghissima che non entra nella colonna della pagina dei testi'; done >lyrics2-it.txt
   @ grep -q 'lyrics2-it.bmp from lyrics2-it.txt' \$work/log && ! grep -q 'too wide' \$work/log"
  "more lines than the window holds run down a taller page, in the page's type @ seq -f 'riga numero %g del testo' 1 24 >lyrics2-it.txt
   @ grep -q 'lyrics2-it.txt: 24 lines of words, on a page [0-9]* px tall that the lyrics window scrolls' \$work/log && ! grep -q 'set at' \$work/log && [ \"\$(identify -format '%w %[fx:h>277]' \$work/out/lyrics2-it.bmp)\" = '436 1' ]"
  "60 lines with long lines, tabs and indents: one page as tall as they are, at the page's width @ cp \$tests/long-lyrics.txt lyrics2-en.txt
   @ grep -q 'lyrics2-en.txt: 60 lines of words, on a page [0-9]* px tall' \$work/log && [ \"\$(identify -format '%w' \$work/out/lyrics2-en.bmp)\" = 436 ]"
  "a line that starts with a tab and then blanks is an indented line @ printf 'prima\\n\\t  seconda, rientrata\\n' >lyrics2-it.txt
   @ grep -q 'lyrics2-it.bmp from lyrics2-it.txt' \$work/log"
  "an emoji in a title: a warning naming the title and the character @ sed -i 's/^1|.*/1|Fuoco 🔥/' tracks.txt
   @ grep -q \"warning: the title of song 1, 'Fuoco 🔥', holds '🔥' (U+1F525), which the player's fonts cannot draw\" \$work/log"
  "captions named after an object's machinery are unknown keys, left aside @ printf '__proto__.it=x\\nconstructor.en=y\\n' >>album.conf
   @ grep -q \"album.conf, line 4: unknown key '__proto__.it' left aside\" \$work/log && grep -q \"line 5: unknown key 'constructor.en'\" \$work/log && ! grep -q '__proto__\\|constructor' \$work/out/album.json"
  "pictures in WebP, AVIF, GIF (its first frame) and a BMP of 32 bits, and a WebP icon @ rm skin.png band.jpg lyrics1-it.png lyrics1-en.jpg icon.png; convert -size 600x300 xc:'#102030' skin.webp; convert -size 436x277 xc:'#203010' band.avif; convert -delay 10 -size 436x277 xc:red xc:blue lyrics1-it.gif; convert -size 436x277 xc:'#302010' -type TrueColorAlpha BMP:lyrics1-en.bmp; convert -size 64x64 xc:'#40a040' icon.webp
   @ grep -q 'skin.bmp from skin.webp' \$work/log && grep -q 'band-it.bmp from band.avif' \$work/log && [ \"\$(convert \$work/out/lyrics1-it.bmp -format '%[fx:int(255*p{200,100}.r)],%[fx:int(255*p{200,100}.b)]' info:)\" = 255,0 ] && [ \"\$(convert \$work/out/lyrics1-en.bmp -format '%[hex:p{200,100}]' info:)\" = 302010 ] && icotool -l \$work/out/icon.ico | grep -q 'width=256'"
  "a skin with transparent parts: shown on the design's dark blue, with a warning said again on an unchanged run @ rm skin.png; convert -size 600x300 xc:none -fill red -draw 'rectangle 0,0 299,299' skin.png
   @ grep -q 'warning: skin.png has transparent parts: they are shown on the album design.s dark blue (#0f1a2c)' \$work/log && [ \"\$(convert \$work/out/skin.bmp -format '%[hex:p{10,10}] %[hex:p{500,10}]' info:)\" = 'FF0000 0F1A2C' ] && again \$work/again && grep -q 'warning: skin.png has transparent parts' \$work/again"
  "an ICO icon, kept as it is @ rm icon.png; convert -size 64x64 xc:'#40a040' -define icon:auto-resize=48,16 icon.ico
   @ grep -q 'icon.ico from icon.ico' \$work/log && cmp -s icon.ico \$work/out/icon.ico"
  "an SVG under another name that embeds its picture is drawn, the picture with it @ rm skin.png; printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"30\"><rect width=\"60\" height=\"30\" fill=\"url(#g)\"/><linearGradient id=\"g\"><stop stop-color=\"blue\"/></linearGradient><image href=\"data:image/png;base64,%s\" x=\"20\" y=\"10\" width=\"20\" height=\"10\"/></svg>\n' \"\$(convert -size 8x8 xc:red png:- | base64 -w0)\" >skin.pic
   @ grep -q 'skin.bmp from skin.pic' \$work/log && [ \"\$(convert \$work/out/skin.bmp -format '%[pixel:p{293,136}] %[pixel:p{20,20}]' info:)\" = 'srgb(255,0,0) srgb(0,0,255)' ]"
  "an SVG that hides a picture of its folder in an entity is drawn without it @ convert -size 40x40 xc:red secret.png; rm skin.png; printf '<!DOCTYPE svg [<!ENTITY picture \"&#60;image x&#108;ink:&#104;ref=\\x27secret.png\\x27 width=\\x2740\\x27 height=\\x2740\\x27/&#62;\">]>\\n<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\">&picture;</svg>\\n' >skin.svg
   @ grep -q 'skin.bmp from skin.svg' \$work/log && pixels=\$(convert \$work/out/skin.bmp -format '%[pixel:p{293,136}] %[pixel:p{3,3}]' info:) && [ \"\${pixels% *}\" = \"\${pixels#* }\" ] && [ \"\${pixels% *}\" != 'srgb(255,0,0)' ]"
  "no lyrics at all: every song an instrumental, its page saying so @ rm lyrics*
   @ grep -q 'lyrics3-en.bmp from the instrumental.s words' \$work/log && grep -q Instrumental \$work/out/.rules/lyrics3-en.instrumental.txt && grep -q strumentale \$work/out/.rules/lyrics3-it.instrumental.txt && [ -f \$work/out/lyrics5-it.bmp ]"
  "a page's warnings are said again on an unchanged run and from earlier conversions, naming no file of the build's @ rm lyrics2-*; sed -i 's/^2|.*/2|A second song whose title is far too long for the top of its own page/' tracks.txt
   @ grep -q 'warning: the instrumental page of song 2 (en): the title' \$work/log && again \$work/again && grep -q ' 0 converted' \$work/again && [ \"\$(warnings \$work/again)\" = \"\$(warnings \$work/log)\" ] && rm \$work/out/.stamps/lyrics2-* && ALBUM_CONVERSIONS=\$work/conv again \$work/first && rm \$work/out/.stamps/lyrics2-* && ALBUM_CONVERSIONS=\$work/conv again \$work/earlier && grep -q 'lyrics2-en.bmp from the instrumental.s words, as converted before' \$work/earlier && [ \"\$(warnings \$work/earlier)\" = \"\$(warnings \$work/log)\" ] && grep -q 'warning: lyrics5-it.txt: the title' \$work/again && ! grep -qF -e \"\$work/out/\" -e \"\$good/\" -e .rules -e instrumental.txt \$work/log \$work/again \$work/earlier"
  "one song and one picture: the band page the band's and the album's names, the icon the skin's centre, and it ships @ find . -type f ! -name song1.wav ! -name album.conf -delete; convert -size 5640x3172 xc:'#c03020' -fill '#30c040' -draw 'rectangle 1240,0 4400,3172' skin.jpg
   @ ! grep -q 'missing\\|must be square' \$work/log && grep -q 'band-it.bmp from the album.s own drawing' \$work/log && grep -q 'no icon.\\*: the icon is the centre of skin.jpg, cropped square' \$work/log && grep -qF 'Ørkenbåt \\\"Echo\\\"' \$work/out/.rules/band-page.json && grep -qF \"\$(field release.album)\" \$work/out/.rules/band-page.json && cmp -s \$work/out/band-it.bmp \$work/out/band-en.bmp && icotool -x -w 256 -o \$work/icon.png \$work/out/icon.ico && [ \"\$(convert \$work/icon.png -format '%[fx:int(255*p{3,128}.g)>160 && int(255*p{3,128}.r)<100],%[fx:w]' info:)\" = 1,256 ] && releaseSteps && { lintian --tag-display-limit 0 \$work/dist/*.deb >\$work/lintian 2>&1 || true; } && ! grep '^E:' \$work/lintian"
  "one song only: a neutral skin in the album's design, its icon from it @ find . -type f ! -name song1.wav -delete
   @ grep -q 'skin.bmp from the album.s own drawing' \$work/log && grep -q 'icon.ico from the album.s own drawing' \$work/log && grep -q 'no skin.\\*: the main window gets a neutral skin' \$work/log && [ \"\$(convert \$work/out/skin.bmp -format '%[fx:int(255*p{100,60}.b)>int(255*p{100,60}.r) && int(255*p{100,60}.r)<60]' info:)\" = 1 ] && icotool -l \$work/out/icon.ico | grep -q 'width=256' && [ \"\$(field release.band)\" = folder ]"
  "a band page drawn for want of a picture goes by what it is, never by the rules' file, found among earlier conversions too @ rm band.jpg
   @ rm \$work/out/.stamps/band-* && ALBUM_CONVERSIONS=\$work/conv again \$work/first && rm \$work/out/.stamps/band-* && ALBUM_CONVERSIONS=\$work/conv again \$work/earlier && grep -q 'band-it.bmp from the album.s own drawing, as converted before' \$work/earlier && grep -q 'band-it.bmp from the album.s own drawing\$' \$work/log && ! grep -q -e instrumental -e band-page \$work/log \$work/earlier"
  "a band picture in Italian only: the English band page is made @ rm band.jpg; convert -size 436x277 xc:'#203010' band-it.png
   @ grep -q 'band-it.bmp from band-it.png' \$work/log && grep -q 'band-en.bmp from the album.s own drawing' \$work/log && grep -q 'no band-en.\\*: the band window shows a page' \$work/log"
  "a wide icon picture: its centre, with a warning that names it @ rm icon.png; convert -size 5640x3172 xc:'#c03020' -fill '#30c040' -draw 'rectangle 1240,0 4400,3172' icon.jpg
   @ grep -q 'warning: icon.jpg: is 5640x3172, not square: the icon is its centre, 3172x3172' \$work/log && icotool -x -w 256 -o \$work/icon.png \$work/out/icon.ico && [ \"\$(convert \$work/icon.png -format '%[fx:int(255*p{3,128}.g)>160 && int(255*p{3,128}.r)<100]' info:)\" = 1 ]"
  "a wide SVG icon: its centre too @ rm icon.png; printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"90\"><rect width=\"160\" height=\"90\" fill=\"#c03020\"/><rect x=\"35\" width=\"90\" height=\"90\" fill=\"#30c040\"/></svg>' >icon.svg
   @ grep -q 'warning: icon.svg: is 160x90, not square: the icon is its centre, 90x90' \$work/log && icotool -x -w 256 -o \$work/icon.png \$work/out/icon.ico && [ \"\$(convert \$work/icon.png -format '%[fx:int(255*p{3,128}.g)>160 && int(255*p{3,128}.r)<100],%[fx:w]x%[fx:h]' info:)\" = 1,256x256 ]"
  "twelve songs: twelve titles, tagged N/12 @ for n in 6 7 8 9 10 11 12; do cp song1.wav song\$n.wav; echo \"\$n|Bonus \$n\" >>tracks.txt; done
   @ [ \"\$(field songTitles.length)\" = 12 ] && [ \"\$(field 'songTitles[11]')\" = 'Bonus 12' ] && [ -f \$work/out/song12.mp3 ] && ffprobe -v error -show_entries format_tags=track -of default=nw=1:nk=1 \$work/out/song12.mp3 | grep -qx 12/12"
  "a song in AIFF @ rm song1.wav; sox -R -n -r 44100 -c 2 -b 16 song1.aiff synth 1 sine 330
   @ grep -q 'song1.mp3 from song1.aiff (aiff, 44100 Hz, 2 channels)' \$work/log && playable \$work/out/song1.mp3"
  "a song in AIFF-C of little-endian samples @ rm song1.wav; sox -R -n -r 48000 -c 1 -b 16 s.wav synth 1 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a pcm_s16le song1.aifc; rm s.wav
   @ grep -q 'song1.mp3 from song1.aifc (aiff, 48000 Hz, 1 channel)' \$work/log && playable \$work/out/song1.mp3"
  "a 24-bit FLAC at 96 kHz @ rm song2.flac; sox -R -n -r 96000 -c 2 -b 24 song2.flac synth 1 sine 330
   @ grep -q 'song2.mp3 from song2.flac (flac, 96000 Hz, 2 channels)' \$work/log && playable \$work/out/song2.mp3"
  "an Opus song @ rm song3.ogg; sox -R -n -r 48000 -c 2 -b 16 s.wav synth 1 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a libopus song3.opus; rm s.wav
   @ grep -q 'song3.mp3 from song3.opus (opus, 48000 Hz, 2 channels)' \$work/log && playable \$work/out/song3.mp3"
  "an Opus song named .ogg @ rm song3.ogg; sox -R -n -r 48000 -c 2 -b 16 s.wav synth 1 sine 330; ffmpeg -nostdin -v error -i s.wav -c:a libopus song3.ogg; rm s.wav
   @ grep -q 'song3.mp3 from song3.ogg (opus, 48000 Hz, 2 channels)' \$work/log && playable \$work/out/song3.mp3"
  "an MP3 kept as it is loses the picture in its tag, not a byte of its frames @ ffmpeg -nostdin -v error -i song5.mp3 -i band.jpg -map 0 -map 1 -c copy -id3v2_version 3 s.mp3; mv s.mp3 song5.mp3
   @ grep -q 'song5.mp3 from song5.mp3, as it is' \$work/log && playable \$work/out/song5.mp3 && ! grep -q APIC \$work/out/song5.mp3 && grep -q TIT2 \$work/out/song5.mp3 && cmp -s <(frames song5.mp3) <(frames \$work/out/song5.mp3)"
  "a band's player gets the project's captions where album.conf gives none @ echo 'band_button.en=Members' >>album.conf
   @ [ \"\$(field captions.en.bandButtonCaption)\" = Members ] && [ \"\$(field captions.it.bandButtonCaption)\" = 'Il gruppo' ] && [ \"\$(field captions.en.lyricsButtonCaption)\" = Lyrics ]"
  "a long title beside the band's name gets smaller type, never over it, and is not cut @ sed -i 's/^2|.*/2|Slow Morning Engine/' tracks.txt
   @ grep -q 'lyrics2-it.bmp from lyrics2-it.txt' \$work/log && ! grep -q 'lyrics2-it.txt: the title is cut' \$work/log"
)

# shellcheck source=tests/album/table-cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/table-cases.sh"
if [ "${1:-}" = --names ]; then caseNames; exit 0; fi
[ $# -ge 3 ] || { echo "usage: $0 GOOD_FOLDER PREPARED_DIR PLAYER_EXE [NAME...] | --names" >&2; exit 2; }
good=$1 prepared=$2 player=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# playable MP3: the song rule finds nothing wrong with it (it plays as it is).
playable() { node --input-type=module -e "import { readFileSync } from 'node:fs'; import { checkSong } from '$tools/album/lib/mp3check.js'; process.exit(checkSong(readFileSync(process.argv[1])) === null ? 0 : 1);" "$1"; }
# frames MP3: its bytes after its ID3v2 tag.
frames() { node --input-type=module -e "import { readFileSync } from 'node:fs'; import { untagged } from '$tools/convert/lib/id3.js'; process.stdout.write(untagged(readFileSync(process.argv[1])));" "$1"; }
# again LOG: the folder (the current one) prepared once more into the same $work/out, its messages in LOG.
again() { "$tools/convert/prepare-album.js" "$PWD" "$work/out" >"$1" 2>&1; }
# warnings LOG: the warnings LOG holds, sorted: jobs side by side say them in any order.
warnings() { grep 'warning:' "$1" | sort; }

# releaseSteps: dist, deb and install of the prepared album's names, with PLAYER_EXE as the player.
releaseSteps() {
  "$tools/dist/dist.sh" "$work/release.env" "$work/dist" >>"$work/log" 2>&1 &&
    "$tools/dist/deb.sh" "$work/release.env" "$work/dist" >>"$work/log" 2>&1 &&
    "$tools/dist/install.sh" "$work/release.env" /usr/local "$work/root" >>"$work/log" 2>&1
}

passed=0 failed=0
runCase() {  # ENTRY
  local entry=$1 name rest change expected status problems=()
  name=${entry%% @ *} rest=${entry#* @ }
  change=${rest%% @ *} expected=${rest#* @ }
  rm -rf "$work/folder"* "$work/out" "$work/dist" "$work/root"
  cp -r "$good" "$work/folder"
  cp -r "$prepared" "$work/out"
  cp "$player" "$work/out/player.exe"
  status=0
  (
    cd "$work/folder" && eval "$change"
    folder=$(find "$work" -maxdepth 1 -name 'folder*' -type d)
    "$tools/convert/prepare-album.js" "$folder" "$work/out" &&
      node "$tools/album/release-text.js" env "$work/out/album.json" /the/player.exe "$work/release.env" &&
      node "$tools/album/release-text.js" env "$work/out/album.json" "$work/out/player.exe" "$work/release.env.real"
  ) >"$work/log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    problems+=("did not build")
  else
    mv "$work/release.env" "$work/release.env.shown"
    cp "$work/release.env.real" "$work/release.env"
    [[ $name != *"folder's name"* ]] || cp "$work/release.env.shown" "$work/release.env"
    (cd "$(find "$work" -maxdepth 1 -name 'folder*' -type d)" && eval "$expected") || problems+=("check failed: $expected")
  fi
  caseOutcome "$name" "$work/log" 15 "${problems[@]}"
}

runCases "$@"
tableResult
