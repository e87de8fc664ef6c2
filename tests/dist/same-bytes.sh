#!/usr/bin/env bash
# same-bytes.sh BUILD SCRATCH: a second build of the same sources, in another folder, at a later
# second, in another time zone and under another umask, gives BUILD's bytes: the placeholder album
# and the template made again in SCRATCH from a copy of the sources, the EP's album written into
# that template, and what make dist and make deb make of the two players. diffoscope names what
# differs.
set -euo pipefail
src=$(realpath "$(dirname "$0")/../..")
# shellcheck source=../../tools/shell/wait-for.sh
source "$src/tools/shell/wait-for.sh"
build=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(realpath "$scratch")
failures=0 passed=0

# same WHAT FIRST SECOND: two files, or two folders of files, hold the same bytes.
same() {
  if diff -rq "$2" "$3" >"$scratch/differs" 2>&1; then
    echo "ok: $1"
    passed=$((passed + 1))
    return
  fi
  echo "FAILED: $1: not the same bytes"
  cat "$scratch/differs"
  timeout 120 diffoscope --text - --exclude-directory-metadata recursive "$2" "$3" | head -n 40 || true
  failures=$((failures + 1))
}

# The files of the sources as a second checkout has them: those git knows, changed or not, and
# nothing of a build.
buildWithin=
case $build in "$src"/*) buildWithin=${build#"$src"/} ;; esac
sourceFiles() {
  if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$src" ls-files -z --cached --others --exclude-standard -- . ${buildWithin:+":(exclude)$buildWithin"}
  else
    find . \( -path "./$buildWithin" -o -path ./dist -o -name node_modules \) -prune -o -type f -print0
  fi
}

# A link's time stamp counts seconds: the second build starts in a later one than the first's.
template=$build/windows/player-template.exe
waitFor 10 clockPast "$(stat -c %Y "$template")"

copy=$scratch/source second=$scratch/build
mkdir -p "$copy"
(cd "$src" && sourceFiles | tar --null --ignore-failed-read -T - -cf -) | tar -C "$copy" -xf -
# The album tools' pinned packages, as npm ci installed them for the first build.
ln -s "$src/tools/album/node_modules" "$copy/tools/album/node_modules"
SECONDS=0
(
  umask 077
  export TZ=Pacific/Kiritimati
  "$copy/tools/convert/make-album.sh" "$second/placeholder" "$copy/resources/ep-album.json" --small
  node "$copy/tools/album/album-rules.js" sizes-header "$second/albumSizes.h"
  cmake -S "$copy" -B "$second/windows" -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DPLACEHOLDER_ALBUM="$second/placeholder" -DALBUM_SIZES_DIR="$second"
  cmake --build "$second/windows" --target player-template -j"${JOBS:-$(nproc)}"
  node "$copy/tools/album/write-player.js" "$second/windows/player-template.exe" "$build/albums/ep" \
    "$second/velmora-player.exe"
) >"$scratch/build.log" 2>&1 || { tail -n 40 "$scratch/build.log"; echo "FAILED: the second build"; exit 1; }
echo "the second build took $SECONDS s"

same "the placeholder album" "$build/albums/placeholder" "$second/placeholder"
same "the template" "$template" "$second/windows/player-template.exe"
same "the EP's player" "$build/windows/velmora-player.exe" "$second/velmora-player.exe"

# What a listener gets of each player, packaged in a later second for the second one.
tools=$src/tools/dist
release2=$scratch/release.env
{ cat "$build/release.env"; printf 'PLAYER_EXE=%q\n' "$second/velmora-player.exe"; } >"$release2"
for n in 1 2; do
  release=$build/release.env
  [ $n = 1 ] || release=$release2
  packaged=$(date +%s)
  "$tools/dist.sh" "$release" "$scratch/dist-$n" >/dev/null
  "$tools/deb.sh" "$release" "$scratch/dist-$n" >/dev/null
  waitFor 10 clockPast "$packaged"
done
same "make dist's folder, with make deb's package" "$scratch/dist-1" "$scratch/dist-2"

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
