#!/usr/bin/env bash
# failed-build-leaves-no-player.sh SOURCE_DIR GOOD_FOLDER WORK_DIR: make player around a band
# folder with a song missing stops with the missing file named, writes no player, and leaves the
# last player made as it was, so make run, dist, deb and install still act on it, and say so:
# its title, its file and the folder it was made from.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR GOOD_FOLDER WORK_DIR" >&2; exit 2; }
source=$1 good=$2 work=$3
rm -rf "$work"
mkdir -p "$work/build/players"
cp -r "$good" "$work/band"
rm "$work/band/song3.ogg"
echo earlier >"$work/build/players/earlier-player.exe"
printf "PLAYER_TITLE='Earlier Player'\nPLAYER_EXE='%s'\n" "$work/build/players/earlier-player.exe" >"$work/build/players/earlier-player.env"
printf '%s' "$work/earlier band" >"$work/build/players/earlier-player.from"
echo earlier-player >"$work/build/players/last"
before=$(ls "$work/build/players")

status=0
ALBUM=$work/band "$source/tools/run/player.sh" make "$work/build" >"$work/build.log" 2>&1 || status=$?
failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ $status -ne 0 ] || fail "the build succeeded"
grep -q "prepare-album: $work/band: missing song3\.\*" "$work/build.log" || fail "no message naming song3.*"
[ "$(ls "$work/build/players")" = "$before" ] || fail "a player was written: $(ls "$work/build/players")"
[ "$(cat "$work/build/players/last")" = earlier-player ] || fail "the last player made is no longer the earlier one"
# What make run, dist, deb and install ask next: the earlier player, named before they act.
env=$("$source/tools/run/player.sh" release "$work/build" 2>"$work/release.log") || fail "no player to act on"
[ "$env" = "$work/build/players/earlier-player.env" ] || fail "acts on $env"
grep -qF "player: acting on the last player make player made (ALBUM=folder for another), Earlier Player: $work/build/players/earlier-player.exe, made from $work/earlier\ band" \
  "$work/release.log" || fail "does not say which player: $(cat "$work/release.log")"
[ $failed -eq 0 ] || { sed 's/^/  | /' "$work/build.log" | tail -n 20; exit 1; }
echo "the build stopped, named song3.*, and wrote no player"
rm -rf "$work"
