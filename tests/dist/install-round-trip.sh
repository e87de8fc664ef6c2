#!/usr/bin/env bash
# install-round-trip.sh RELEASE_ENV: `make install` puts the command, the player, the icon and the
# menu entry in place, and `make uninstall` leaves the tree exactly as it was.
set -euo pipefail
release=$(realpath "$1")
# shellcheck disable=SC1090
exe=$(source "$release" && echo "$PLAYER_EXE")
tools=$(dirname "$0")/../../tools/dist
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
check() { if "$@"; then echo "ok: ${*: -1}"; else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

# Something of another program's already in the tree, which must survive.
mkdir -p "$root/usr/local/share/applications" "$root/usr/local/bin"
echo other >"$root/usr/local/share/applications/other.desktop"
before=$(cd "$root" && find . | sort)

"$tools/install.sh" "$release" /usr/local "$root" >/dev/null
local=$root/usr/local
check test -x "$local/bin/velmora-player"
check grep -qx "exe='/usr/local/share/velmora-player/velmora-player.exe'" "$local/bin/velmora-player"
check cmp -s "$exe" "$local/share/velmora-player/velmora-player.exe"
check grep -qx 'Exec=velmora-player' "$local/share/applications/velmora-player.desktop"
check grep -qx 'Icon=velmora-player' "$local/share/applications/velmora-player.desktop"
check test "$(identify -format '%wx%h' "$local/share/icons/hicolor/256x256/apps/velmora-player.png")" = 256x256

"$tools/uninstall.sh" "$release" /usr/local "$root" >/dev/null
after=$(cd "$root" && find . | sort)
check test "$before" = "$after"
echo "$((7 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
