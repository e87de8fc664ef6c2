#!/usr/bin/env bash
# install.sh PLAYER_EXE PREFIX [DESTDIR]: the velmora-player command, the player, the icon and
# the menu entry, under DESTDIR/PREFIX for a system that will find them under PREFIX. Writes down
# each file and each folder it made, so uninstall.sh removes exactly those.
set -euo pipefail
exe=$1 finalPrefix=$2 destdir=${3:-}
prefix=$destdir$finalPrefix
here=$(dirname "$0")
share=$prefix/share/velmora-player
manifest=$share/installed

made=()
makeDir() {  # like mkdir -p, remembering the folders that did not exist
  local dir=$1 missing=()
  while [ ! -d "$dir" ]; do missing=("$dir" "${missing[@]}"); dir=$(dirname "$dir"); done
  for dir in "${missing[@]}"; do mkdir "$dir"; made+=("$dir/"); done
}
files=()
put() {  # put SOURCE TARGET MODE
  makeDir "$(dirname "$2")"
  install -m "$3" "$1" "$2"
  files+=("$2")
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|@EXE@|$finalPrefix/share/velmora-player/velmora-player.exe|" "$here/velmora-player.in" >"$work/velmora-player"
# The menu's icon is the player's own (icon group 1022), taken out of the executable.
wrestool -x --type=14 --name=1022 "$exe" >"$work/icon.ico"
icotool -x -w 256 -o "$work/icon256.png" "$work/icon.ico"

put "$exe" "$share/velmora-player.exe" 644
put "$here/../wine-prefix.sh" "$share/wine-prefix.sh" 644
put "$work/velmora-player" "$prefix/bin/velmora-player" 755
put "$here/velmora-player.desktop" "$prefix/share/applications/velmora-player.desktop" 644
put "$work/icon256.png" "$prefix/share/icons/hicolor/256x256/apps/velmora-player.png" 644
files+=("$manifest")
# Folders last, deepest first, so the uninstaller can remove them in order.
# Paths as the installed system sees them, without DESTDIR.
{
  printf '%s\n' "${files[@]#"$destdir"}"
  for ((i = ${#made[@]} - 1; i >= 0; i--)); do echo "${made[i]#"$destdir"}"; done
} >"$manifest"
echo "install: velmora-player in $prefix/bin; uninstall with 'make uninstall PREFIX=$prefix'"
