#!/usr/bin/env bash
# install.sh RELEASE_ENV PREFIX [DESTDIR]: the release's command, the player, the icon and the
# menu entry, under DESTDIR/PREFIX for a system that will find them under PREFIX. Writes down
# each file and each folder it made, so uninstall.sh removes exactly those.
set -euo pipefail
# shellcheck source=release.sh source-path=SCRIPTDIR
source "$(dirname "$0")/release.sh"
loadRelease "$1"
finalPrefix=$2 destdir=${3:-}
prefix=$destdir$finalPrefix
name=$RELEASE_NAME
share=$prefix/share/$name
manifest=$share/installed

made=()
makeDir() {  # like mkdir -p, remembering the folders inside DESTDIR that did not exist
  local dir=$1 missing=()
  while [ ! -d "$dir" ]; do missing=("$dir" "${missing[@]}"); dir=$(dirname "$dir"); done
  for dir in "${missing[@]}"; do
    mkdir "$dir"
    # DESTDIR itself is the packager's, not part of the installed system.
    [ -z "$destdir" ] || [[ $dir == "$destdir"/?* ]] || continue
    made+=("$dir/")
  done
}
files=()
put() {  # put SOURCE TARGET MODE
  makeDir "$(dirname "$2")"
  install -m "$3" "$1" "$2"
  files+=("$2")
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
writeLauncher "$finalPrefix/share/$name/$name.exe" "$work/launcher"
writeDesktop "$work/entry.desktop"
writeIcon "$work/icon256.png"

put "$PLAYER_EXE" "$share/$name.exe" 644
put "$here/../wine/wine-prefix.sh" "$share/wine-prefix.sh" 644
put "$work/launcher" "$prefix/bin/$name" 755
put "$work/entry.desktop" "$prefix/share/applications/$name.desktop" 644
put "$work/icon256.png" "$prefix/share/icons/hicolor/256x256/apps/$name.png" 644
files+=("$manifest")
# Folders last, deepest first, so the uninstaller can remove them in order.
# Paths as the installed system sees them, without DESTDIR.
{
  printf '%s\n' "${files[@]#"$destdir"}"
  for ((i = ${#made[@]} - 1; i >= 0; i--)); do echo "${made[i]#"$destdir"}"; done
} >"$manifest"
# The command that undoes this, with the same PREFIX and DESTDIR, each one shell word.
undo="make uninstall PREFIX=$(escape shell "$finalPrefix")${destdir:+ DESTDIR=$(escape shell "$destdir")}"
echo "install: $name in $prefix/bin; to remove it: $undo"
