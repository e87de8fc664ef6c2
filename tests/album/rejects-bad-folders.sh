#!/usr/bin/env bash
# rejects-bad-folders.sh GOOD_FOLDER PREPARED_DIR [NAME...]: breaks a copy of a good band folder
# in one way per case and checks that tools/convert/prepare-album.js stops with a non-zero status, a
# message that names the file and the reason, and the band's folder left as it was. The folder's
# name holds a line break, which must never reach a name unchecked. Each case prepares into a
# copy of PREPARED_DIR, what the build made of GOOD_FOLDER, so that it converts only what it broke.
# NAME: the cases to run (default all); rejects-bad-folders.sh --names lists them, one a line.
# Prints each failed case, then "N passed, M failed"; exits non-zero if any case failed.
set -euo pipefail

# name @ how the folder is broken @ what the message must say (an extended regular expression)
cases=(
  "missing files @ rm song3.ogg lyrics2-en.txt @ missing song3\.\*.*missing lyrics2-en\.\*.*2 files missing"
  "a picture named as a song @ cp band.jpg song2.flac @ song2\.flac: is not a FLAC file: it holds"
  "a sound named as a picture @ rm skin.png; cp song1.wav skin.png @ skin\.png: is not a PNG picture"
  "a JPEG named PNG @ rm skin.png; convert -size 700x300 xc:red skin.jpg; mv skin.jpg skin.png @ skin\.png: is not a PNG picture: it holds JPEG"
  "noise named Ogg @ head -c 20000 /dev/urandom >song3.ogg @ song3\.ogg: no tool can decode it"
  "a song over 30 minutes @ rm song1.wav; sox -n -r 8000 -c 1 song1.flac trim 0 1860 @ song1\.flac: lasts 31 minutes; a song may last at most 30"
  "four titles @ sed -i 5d tracks.txt @ tracks\.txt: 4 titles; the player needs 5, one N\|Title a line: no line for title 5, after line 4"
  "six titles @ echo '6|Bonus' >>tracks.txt @ tracks\.txt: 6 titles; the player needs 5, one N\|Title a line: line 6, '6\|Bonus', is one too many"
  "a title line without its number @ sed -i 's/^2|//' tracks.txt @ tracks\.txt: line 'Back.slash Blues' should read 2\|Title"
  "two files for one song @ cp song1.wav song2.wav @ 2 files for song2: song2\.flac song2\.wav"
  "a song in a format the player does not take @ mv song4.mp3 song4.aac @ song4\.aac: is an AAC file; the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \\(free\\): ffmpeg -i song4\.aac song4\.flac"
  "an M4A song @ rm song1.wav; ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1 -c:a aac song1.m4a @ song1\.m4a: is an M4A file \\(AAC or Apple Lossless sound\\); the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \\(free\\): ffmpeg -i song1\.m4a song1\.flac"
  "an M4A named as a FLAC @ rm song2.flac; ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1 -c:a alac -f ipod song2.flac @ song2\.flac: is an M4A file \\(AAC or Apple Lossless sound\\); the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3: convert it to FLAC, for example with ffmpeg \\(free\\): ffmpeg -i song2\.flac song2\.flac"
  "lyrics too long for the tallest page, the lines left over named @ seq 1 130 >lyrics4-en.txt @ lyrics4-en\.txt: the words do not fit on the page: 130 lines.*a page holds at most 120 lines.*left over: '121' \(line 121\), .*'130' \(line 130\)"
  "titles that are not UTF-8 @ printf '1|Caf\xe9\n2|b\n3|c\n4|d\n5|e\n' >tracks.txt @ tracks\.txt: is not UTF-8 text"
  "upper-case file names @ mv song1.wav SONG1.WAV; mv skin.png Skin.PNG @ missing song1\.\*: found SONG1\.WAV: names are lower case.*missing skin\.\*: found Skin\.PNG: names are lower case"
  "an address with quotes in album.conf @ echo 'social_page=https://social.example.org/\"band\"' >>album.conf @ album\.conf: social_page: .* is not a web address"
  "an address with quotes on the command line @ export PLAYER_PAGE='http://player.example.com/a\"b' @ PLAYER_PAGE: 'http://player\.example\.com/a\"b' is not a web address"
  "a year that is not one @ echo year=soon >album.conf @ album\.conf: year 'soon' is not a year"
  "a line break in the band's name, from the folder's name @ rm album.conf @ the band's name: holds a line break"
  "a FLAC cut to 30% of its bytes @ head -c \$((\$(stat -c %s song2.flac) * 3 / 10)) song2.flac >cut && mv cut song2.flac @ song2\.flac: is cut short or damaged: it decodes to 0:00\.[0-9] of the 0:03\.0 its header gives"
  "a FLAC whose last frame is damaged @ b=\$(tail -c 1 song2.flac | od -An -tu1); printf \"\\\\\$(printf %o \$((b ^ 255)))\" | dd of=song2.flac bs=1 seek=\$((\$(stat -c %s song2.flac) - 1)) conv=notrunc status=none @ song2\.flac: is damaged: the frame at byte [0-9]+ does not match its checksum"
  "an MP3 whose rate changes mid-song @ ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=2:sample_rate=44100 -ac 2 -b:a 128k -y song4.mp3 && ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=1:sample_rate=48000 -ac 2 -b:a 128k -write_xing 0 -id3v2_version 0 -f mp3 - >>song4.mp3 @ song4\.mp3: from byte [0-9]+ it is MPEG-1 Layer III, 48000 Hz, stereo, 128 kbit/s; the player needs MPEG-1 Layer III, 44100 Hz, stereo all through"
  "an empty song @ : >song3.ogg @ song3\.ogg: is empty"
  "a WAV cut to half its bytes @ head -c \$((\$(stat -c %s song1.wav) / 2)) song1.wav >cut && mv cut song1.wav @ song1\.wav: is cut short or damaged: it decodes to 0:01\.0 of the 0:02\.0 its header gives"
  "a social page over http @ echo 'social_page=http://social.example.org/band' >>album.conf @ album\.conf: social_page: 'http://social\.example\.org/band' starts with http:; this address must start with https://"
  "an address longer than any browser takes @ echo \"player_page=http://player.example.com/\$(printf '%4200s' '' | tr ' ' a)\" >>album.conf @ album\.conf: player_page: is 4226 characters long; at most 2048"
  "a title longer than the song list's place @ sed -i \"s/^3|.*/3|\$(printf '%200s' '' | tr ' ' t)/\" tracks.txt @ tracks\.txt, title 3 \(line 3\): is 200 characters long; at most 120"
  "lyrics in Latin-1 @ printf 'prima riga\\nCaff\\xe8 nero\\n' >lyrics2-it.txt @ lyrics2-it\.txt: is not UTF-8 text: line 2 is not; save the file as UTF-8"
  "a lyrics line with a character XML forbids @ printf 'prima\\nseconda \\001 riga\\n' >lyrics2-it.txt @ lyrics2-it\.txt, line 2: holds U\+0001, a character a page cannot hold"
  "a title with a character XML forbids @ sed -i 's/^4|\\(.*\\)/4|\\1\\xef\\xbf\\xbe/' tracks.txt @ tracks\.txt, title 4 \(line [0-9]+\): holds a noncharacter \(U\+FFFE\)"
  "a gap in the songs @ mv song3.ogg song6.ogg @ missing song3\.\*: the songs are numbered from 1 to 6 without gaps"
  "a song 21 @ cp song1.wav song21.wav @ song21\.wav: the player takes at most 20 songs"
  "lyrics in one language only @ rm lyrics2-en.txt @ missing lyrics2-en\.\*: song 2 has words in the other language"
  "lyrics of a song the album lacks @ cp lyrics2-en.txt lyrics6-en.txt @ lyrics6-en\.txt: there is no song6\.\*"
  "a picture no tool can read @ rm skin.png; head -c 3000 /dev/urandom >skin.webp @ skin\.webp: is not a WEBP picture: no tool can read it; pictures may be PNG, JPEG, WEBP, .*SVG"
  "a TIFF picture, which neither road reads @ rm band.jpg; convert -size 436x277 xc:red band.tif @ band\.tif: is a TIFF picture, which the player does not take: convert it to PNG first, for example with the free program ImageMagick: magick band\.tif band\.png; pictures may be PNG, JPEG, WEBP, AVIF, GIF, BMP, ICO, SVG"
  "a phone's HEIC picture, by its name @ rm skin.png; head -c 3000 /dev/urandom >skin.heic @ skin\.heic: is a HEIC picture, which the player does not take: convert it to PNG first"
  "a BMP compressed by runs @ rm skin.png; convert -size 700x300 xc:red -fill blue -draw 'rectangle 0,0 99,99' -type Palette -compress RLE BMP3:skin.bmp @ skin\.bmp: is not a BMP picture that can be read: it is run-length compressed; save it again as an uncompressed BMP, or as PNG"
  "lyrics that link to a file outside the folder @ rm lyrics2-it.txt; ln -s ../outside lyrics2-it.txt @ lyrics2-it\.txt: is a link, not a file: an album takes only its folder's own files; put the file itself in its place"
  "album.conf linked to a file outside the folder @ rm album.conf; ln -s ../outside album.conf @ album\.conf: is a link, not a file"
  "tracks.txt linked to titles outside the folder @ mv tracks.txt ../tracks.txt; ln -s ../tracks.txt tracks.txt @ tracks\.txt: is a link, not a file"
  "a link to a song inside the folder @ mv song2.flac take2.flac; ln -s take2.flac song2.flac @ song2\.flac: is a link, not a file"
  "a link to nothing as a song @ rm song2.flac; ln -s gone.flac song2.flac @ song2\.flac: is a link, not a file"
  "a link to a device as a song @ rm song1.wav; ln -s /dev/zero song1.wav @ song1\.wav: is a link, not a file"
  "a pipe as a song @ rm song1.wav; mkfifo song1.wav @ song1\.wav: is a pipe, not a file.*: 1 file missing or in doubt"
  "a folder named as a song @ rm song1.wav; mkdir song1.wav @ song1\.wav: is a folder, not a file"
  "a WAV of 2 s with a 2 GB tail @ truncate -s 2G song1.wav @ song1\.wav: holds 2\.1 GB; a song of 30 minutes takes at most 1\.4 GB"
  "a WAV of 2 s with a 300 MB tail of zeros @ truncate -s 300M song1.wav @ song1\.wav: holds 314\.[0-9] MB after its sound that are no part of the WAV \(192\.0 kB of sound, 2\.0 s\)"
  "lyrics with a word wider than the page @ printf 'fine\\n\\tAntidisestablishmentarianismuslongwordinthelyricsthatgoesonandonandonbeyondthepageedge\\nok\\n' >lyrics2-en.txt @ lyrics2-en\.txt: 1 line\(s\) too wide for the page even at 10 px.*'Antidisestablishmentarianismuslongwordinthelyricsthatgoesonandonandonbeyondthepageedge' \(line 2\)"
  "SVG pictures under other names that draw a file from outside the folder @ secret=\$work/secret.png; convert -size 40x40 xc:red \$secret; rm skin.png lyrics1-en.jpg icon.png; for f in skin.xyz lyrics1-en.pic icon.xyz; do printf '<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\"><image xlink:href=\"%s\" width=\"40\" height=\"40\"/></svg>\\n' \$secret >\$f; done @ skin\.xyz: line 1 refers to another file .*lyrics1-en\.pic: line 1 refers to another file .*icon\.xyz: line 1 refers to another file"
  "an SVG that shows a picture of its own folder @ printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">\\n<image href=\"band.jpg\" width=\"40\" height=\"40\"/></svg>\\n' >lyrics5-en.svg @ lyrics5-en\.svg: line 2 refers to another file \(an href\); an SVG picture is drawn from itself alone"
  "an SVG whose entity is another file @ printf '<!DOCTYPE svg [<!ENTITY words SYSTEM \"lyrics2-en.txt\">]>\\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><text y=\"20\">&words;</text></svg>\\n' >lyrics5-en.svg @ lyrics5-en\.svg: line 1 refers to another file \(an external entity\)"
  "a PNG whose header gives more pixels than a picture may have @ python3 -c 'import struct, sys, zlib; chunk = lambda t, d: struct.pack(\">I\", len(d)) + t + d + struct.pack(\">I\", zlib.crc32(t + d)); sys.stdout.buffer.write(b\"\\x89PNG\\r\\n\\x1a\\n\" + chunk(b\"IHDR\", struct.pack(\">IIBBBBB\", 9000, 9000, 8, 2, 0, 0, 0)) + chunk(b\"IDAT\", zlib.compress(bytes(27001 * 64))) + chunk(b\"IEND\", b\"\"))' >band.png; rm band.jpg @ band\.png: is 9000x9000 pixels, 81 megapixels; a picture may have at most 50"
  "a picture too narrow to cover its part @ rm skin.png; convert -size 1x4000 xc:red skin.png @ skin\.png: is 1x4000 pixels; covering the 586x272 skin would take [0-9.]+ megapixels; crop it nearer to that shape"
  "a playlist named as a song that lists a file outside the folder @ printf '#EXTM3U\\n#EXT-X-TARGETDURATION:10\\n#EXTINF:1,\\n%s\\n#EXT-X-ENDLIST\\n' \$work/tripwire.mp3 >song4.mp3 @ song4\\.mp3: is not an MP3 file: it holds text"
  "lyrics of 300,000 distinct words @ seq -f 'w%g' 300000 | paste -sd ' ' | fold -s -w 60 >lyrics2-en.txt @ lyrics2-en\.txt: is [0-9,]+ bytes long; a text file of the album may be at most 65,536 bytes"
  "lyrics far longer than a page @ seq -f 'parola%g' 3000 | paste -sd ' ' | fold -s -w 60 >lyrics2-en.txt @ lyrics2-en\.txt: is [0-9]+ characters long; at most 10000 fit where it is shown"
)

# shellcheck source=tests/album/table-cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/table-cases.sh"
if [ "${1:-}" = --names ]; then caseNames; exit 0; fi
[ $# -ge 2 ] || { echo "usage: $0 GOOD_FOLDER PREPARED_DIR [NAME...] | --names" >&2; exit 2; }
good=$1 prepared=$2
shift 2
prepare=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)/convert/prepare-album.js
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A file beside the folder, where a case's link may point: no message may quote it.
SECRET='root:*:20228:0:99999:7::: password=hunter2'
echo "$SECRET" >"$work/outside"

passed=0 failed=0
runCase() {  # ENTRY
  local entry=$1 name rest breakIt expected folder status before after tripwire problems=()
  name=${entry%% @ *} rest=${entry#* @ }
  breakIt=${rest%% @ *} expected=${rest#* @ }
  # A folder's name with a line break in it, and a case may set what make's command line would.
  folder=$work/$'band\nRELEASE_NAME=x'
  rm -rf "$folder" "$work/out" "$work/tracks.txt"
  cp -r "$good" "$folder"
  cp -r "$prepared" "$work/out"
  # A pipe beside the folder that a case's file may name: its writer is let through only when
  # something opens it to read, and then leaves a mark.
  rm -f "$work/tripwire.mp3" "$work/tripped"
  mkfifo "$work/tripwire.mp3"
  (exec 3>"$work/tripwire.mp3"; : >"$work/tripped") &
  tripwire=$!
  status=0
  (
    cd "$folder" && eval "$breakIt"
    find . -type f -exec sha256sum {} + | sort >"$work/before"
    "$prepare" "$folder" "$work/out"
  ) >"$work/log" 2>&1 || status=$?
  before=$(cat "$work/before")
  after=$(cd "$folder" && find . -type f -exec sha256sum {} + | sort)
  [ $status -ne 0 ] || problems+=("exit status 0")
  grep -aqE "$expected" <(tr '\n' ' ' <"$work/log") || problems+=("no message matching: $expected")
  [ "$before" = "$after" ] || problems+=("the band's folder was changed")
  ! grep -aqF "${SECRET%% *}" "$work/log" || problems+=("a message quotes a file outside the folder")
  [ ! -e "$work/tripped" ] || problems+=("a tool opened a file outside the folder")
  # Opening it both ways lets a writer still waiting go.
  exec 4<>"$work/tripwire.mp3"
  exec 4<&-
  wait "$tripwire"
  caseOutcome "$name" "$work/log" 0 "${problems[@]}"
}

runCases "$@"
tableResult
