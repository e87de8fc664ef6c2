#!/usr/bin/env bash
# uninstall.sh PREFIX [DESTDIR]: removes what install.sh wrote down, and nothing else.
set -euo pipefail
destdir=${2:-}
prefix=$destdir$1
manifest=$prefix/share/velmora-player/installed
[ -f "$manifest" ] || { echo "uninstall: nothing installed in $prefix"; exit 0; }
entries=()
while IFS= read -r entry; do entries+=("$entry"); done <"$manifest"
for entry in "${entries[@]}"; do
  case $entry in
    */) rmdir "$destdir${entry%/}" 2>/dev/null || echo "uninstall: kept ${entry%/}, which holds other files" ;;
    *) rm -f "$destdir$entry" ;;
  esac
done
echo "uninstall: removed velmora-player from $prefix"
