#!/usr/bin/env bash
# failed-build-leaves-no-player.sh SOURCE_DIR GOOD_FOLDER WORK_DIR: a build around a band folder
# with a song missing, in a build folder that still holds a player and release.env from an earlier
# build, fails with the missing file named and leaves neither behind.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR GOOD_FOLDER WORK_DIR" >&2; exit 2; }
source=$1 good=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$good" "$work/band"
rm "$work/band/song3.ogg"
cmake -S "$source" -B "$work/build" -DALBUM="$work/band" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }
mkdir -p "$work/build/windows"
echo earlier >"$work/build/windows/velmora-player.exe"
echo earlier >"$work/build/release.env"

status=0
cmake --build "$work/build" --target albums >"$work/build.log" 2>&1 || status=$?
failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ $status -ne 0 ] || fail "the build succeeded"
grep -q "prepare-album: $work/band: missing song3\.\*" "$work/build.log" || fail "no message naming song3.*"
[ ! -e "$work/build/windows/velmora-player.exe" ] || fail "the earlier player is still there"
[ ! -e "$work/build/release.env" ] || fail "the earlier release.env is still there"
[ $failed -eq 0 ] || { sed 's/^/  | /' "$work/build.log" | tail -n 20; exit 1; }
echo "the build stopped, named song3.*, and left no player behind"
rm -rf "$work"
