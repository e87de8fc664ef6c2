#!/usr/bin/env bash
# listener-texts.sh PLAYER_EXE EP_RELEASE_ENV: what make dist's README.txt and make deb's package
# (its description, README and manual page) say of albums of 1, 3 and 13 songs, with a title of
# their own (album=) and without: the song count and kind, each name once. And the EP's text as
# it always was. Each album folder goes through the album rules and release-text.js as make player
# takes it, then through dist.sh and deb.sh; PLAYER_EXE (a small player) stands for each album's.
set -euo pipefail
exe=$(realpath "$1") epRelease=$(realpath "$2")
tools=$(dirname "$0")/../../tools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0 passed=0
check() { if "$@"; then passed=$((passed + 1)); else echo "FAILED: $*"; failures=$((failures + 1)); fi; }
# has TEXT_FILE PHRASE: the file, its lines joined and blanks squeezed, holds PHRASE.
has() { tr '\n' ' ' <"$1" | tr -s ' ' | grep -qF -- "$2"; }

# songs @ album.conf @ README.txt's heading @ its sentence @ the package's synopsis @ its
# description's sentence @ the manual page's NAME
cases=(
  "1 @ band=Nota Sola @ Nota Sola Player
   @ nota-sola-player.exe is Nota Sola's single in one program: pick the song from the list and it plays; when it ends it starts again.
   @ Nota Sola's single in one program, played under Wine
   @ Nota Sola Player is Nota Sola's single in one program for Windows: pick the song from the list and it plays; when it ends it starts again.
   @ nota-sola-player - play Nota Sola's single"
  "1 @ band=Nota Sola|album=Alba|year=2026 @ Nota Sola Player Alba
   @ nota-sola-player.exe is Nota Sola's single in one program: pick the song
   @ Nota Sola's Alba in one program, played under Wine
   @ Nota Sola Player is Nota Sola's Alba (2026), a single, in one program for Windows: pick the song
   @ nota-sola-player - play Nota Sola's Alba"
  "3 @ band=Trio @ Trio Player
   @ trio-player.exe is Trio's album of 3 songs in one program: pick a song from the list and it plays; when it ends the next one follows.
   @ Trio's album of 3 songs in one program, played under Wine
   @ Trio Player is Trio's album of 3 songs in one program for Windows: pick a song from the list and it plays; when it ends the next one follows.
   @ trio-player - play Trio's album of 3 songs"
  "3 @ band=Trio|album=Tre @ Trio Player Tre
   @ trio-player.exe is Trio's album of 3 songs in one program
   @ Trio's Tre in one program, played under Wine
   @ Trio Player is Trio's Tre, an album of 3 songs, in one program for Windows: pick a song
   @ trio-player - play Trio's Tre"
  "13 @ band=Tredici @ Tredici Player
   @ tredici-player.exe is Tredici's album of 13 songs in one program: pick a song
   @ Tredici's album of 13 songs in one program, played under Wine
   @ Tredici Player is Tredici's album of 13 songs in one program for Windows: pick a song
   @ tredici-player - play Tredici's album of 13 songs"
  "13 @ band=Tredici|album=Lune|year=2025 @ Tredici Player Lune
   @ tredici-player.exe is Tredici's album of 13 songs in one program
   @ Tredici's Lune in one program, played under Wine
   @ Tredici Player is Tredici's Lune (2025), an album of 13 songs, in one program for Windows
   @ tredici-player - play Tredici's Lune"
)

trim() { sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$1"; }

# texts RELEASE_ENV OUT: make dist's and make deb's files for the release, unpacked in OUT.
texts() {
  "$tools/dist/dist.sh" "$1" "$2/dist" >/dev/null
  "$tools/dist/deb.sh" "$1" "$2/dist" >/dev/null
  local deb
  deb=$(echo "$2"/dist/*.deb)
  dpkg-deb -f "$deb" Description | sed 1d >"$2/description"
  # sed reads on to the end: head would stop, and dpkg-deb's next write end in SIGPIPE (pipefail).
  dpkg-deb -f "$deb" Description | sed -n 1p >"$2/synopsis"
  dpkg-deb -x "$deb" "$2/root"
  cp "$2"/root/usr/share/doc/*/README "$2/deb-README"
  MANWIDTH=400 man -P cat -l "$2"/root/usr/share/man/man1/*.1.gz 2>/dev/null >"$2/man"
}

n=0
for row in "${cases[@]}"; do
  n=$((n + 1))
  IFS=@ read -r -d '' songs conf heading sentence synopsis description manName <<<"$row" || true
  songs=$(trim "$songs") conf=$(trim "$conf") heading=$(trim "$heading") sentence=$(trim "$sentence")
  synopsis=$(trim "$synopsis") description=$(trim "$description") manName=$(trim "$manName")
  echo "case $n: $songs songs, $conf"
  folder=$work/$n/folder out=$work/$n
  mkdir -p "$folder"
  for s in $(seq 1 "$songs"); do sox -n -r 44100 -c 2 -b 16 "$folder/song$s.wav" synth 0.1 sine $((300 * s)); done
  convert -size 586x272 xc:'#405030' "$folder/skin.png"
  convert -size 436x277 xc:'#304050' "$folder/band.png"
  convert -size 32x32 xc:'#a04040' "$folder/icon.png"
  tr '|' '\n' <<<"$conf" >"$folder/album.conf"
  node "$tools/album/album-rules.js" read "$folder" "$out/album" >/dev/null
  node "$tools/album/release-text.js" env "$out/album/album.json" "$exe" "$out/release.env"
  texts "$out/release.env" "$out"
  check test "$(head -n 1 "$out/dist/README.txt")" = "$heading"
  check has "$out/dist/README.txt" "$sentence"
  check test "$(cat "$out/synopsis")" = "$synopsis"
  check has "$out/description" "$description"
  check test "$(head -n 1 "$out/deb-README")" = "$heading for Debian and Ubuntu"
  check has "$out/man" "$manName"
  # The EP's words are the EP's alone.
  check sh -c "! grep -ql 'five-song' '$out/dist/README.txt' '$out/description' '$out/deb-README' '$out/man'"
done

echo "case $((n + 1)): the EP"
texts "$epRelease" "$work/ep"
check test "$(head -n 1 "$work/ep/dist/README.txt")" = 'Velmora Player EP1'
check has "$work/ep/dist/README.txt" "velmora-player.exe is Velmora's five-song EP in one program: pick a song from the list and it plays; when it ends the next one follows."
check test "$(cat "$work/ep/synopsis")" = "Velmora's EP1 in one program, played under Wine"
check has "$work/ep/description" "Velmora Player is Velmora's EP1 (2026), a five-song EP, in one program for Windows"

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
