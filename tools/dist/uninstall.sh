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
for entry in "${entries[@]}"; do
  case $entry in
    */) rmdir "$destdir${entry%/}" 2>/dev/null || echo "uninstall: kept ${entry%/}, which holds other files" ;;
    *) rm -f "$destdir$entry" ;;
  esac
done
echo "uninstall: removed $RELEASE_NAME from $prefix"
