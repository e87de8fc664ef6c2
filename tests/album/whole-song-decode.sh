#!/usr/bin/env bash
# whole-song-decode.sh SONG OUT: what the player should make of SONG, decoded by mpg123 into
# OUT (raw 16-bit PCM). The player's decoder gives its codec every byte of the song and collects
# all it decodes; the codec decodes every frame, lame's Info frame included (as 1152 silent
# sample frames), and trims nothing. So mpg123 decodes the whole file and is told to do the same.
# MPG123: the mpg123 to run.
set -euo pipefail

song=$1 out=$2
"${MPG123:-mpg123}" -q --no-gapless --no-infoframe -O "$out" - <"$song"
