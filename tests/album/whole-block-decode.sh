#!/usr/bin/env bash
# whole-block-decode.sh SONG OUT: what the player should make of SONG, decoded by mpg123 into
# OUT (raw 16-bit PCM). The player's decoder converts the song's whole 522-byte blocks only, and
# its codec decodes every frame it is given, the Info frame included, and trims nothing; so
# mpg123 is given the same blocks and told to do the same. MPG123: the mpg123 to run.
set -euo pipefail

song=$1 out=$2
size=$(stat -c %s "$song")
head -c $((size / 522 * 522)) "$song" | "${MPG123:-mpg123}" -q --no-gapless --no-infoframe -O "$out" -
