#!/usr/bin/env bash
# uninstall.sh RELEASE_ENV PREFIX [DESTDIR]: removes what install.sh wrote down, and nothing else.
set -euo pipefail
# shellcheck source=release.sh source-path=SCRIPTDIR
source "$(dirname "$0")/release.sh"
loadRelease "$1" names
destdir=${3:-}
prefix=$destdir$2
manifest=$prefix/share/$RELEASE_NAME/installed
[ -f "$manifest" ] || { echo "uninstall: nothing installed in $prefix"; exit 0; }
entries=()
while IFS= read -r entry; do entries+=("$entry"); done <"$manifest"
# The list names the installed system's paths: under another DESTDIR than install's, none of its
# files is there, and removing nothing is no uninstall.
found=0
for entry in "${entries[@]}"; do [[ $entry == */ ]] || [ ! -e "$destdir$entry" ] || found=$((found + 1)); done
if [ $found -eq 0 ]; then
  echo "uninstall: none of the files $manifest lists is under '${destdir:-/}'; give the PREFIX and DESTDIR that make install was given" >&2
  exit 1
fi
for entry in "${entries[@]}"; do
  [ -n "${entry%/}" ] || continue  # never the root itself
  case $entry in
    */) rmdir "$destdir${entry%/}" 2>/dev/null || echo "uninstall: kept ${entry%/}, which holds other files" ;;
    *) rm -f "$destdir$entry" ;;
  esac
done
echo "uninstall: removed $RELEASE_NAME from $prefix"
