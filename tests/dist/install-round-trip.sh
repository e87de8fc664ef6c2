#!/usr/bin/env bash
# install-round-trip.sh RELEASE_ENV: `make install` puts the command, the player, the icon and the
# menu entry in place, and `make uninstall` leaves the tree exactly as it was; the uninstall
# that install names is the one that undoes it, and one under another DESTDIR removes nothing.
set -euo pipefail
release=$(realpath "$1")
# shellcheck disable=SC1090
exe=$(source "$release" && echo "$PLAYER_EXE")
tools=$(dirname "$0")/../../tools/dist
root=$(mktemp -d)
trap 'rm -rf "$root" "$root.log"' EXIT
failures=0
check() { if "$@"; then echo "ok: ${*: -1}"; else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

# Something of another program's already in the tree, which must survive.
mkdir -p "$root/usr/local/share/applications" "$root/usr/local/bin"
echo other >"$root/usr/local/share/applications/other.desktop"
before=$(cd "$root" && find . | sort)

"$tools/install.sh" "$release" /usr/local "$root" >"$root.log"
local=$root/usr/local
check grep -qF "to remove it: make uninstall PREFIX='/usr/local' DESTDIR='$root'" "$root.log"
installed=$(cd "$root" && find . | sort)
# The installed tree named as one PREFIX, without DESTDIR: refused, and nothing removed.
status=0
refusal=$("$tools/uninstall.sh" "$release" "$root/usr/local" 2>&1 >/dev/null) || status=$?
check test "$status: $refusal" = \
  "1: uninstall: none of the files $root/usr/local/share/velmora-player/installed lists is under '/'; give the PREFIX and DESTDIR that make install was given"
check test "$installed" = "$(cd "$root" && find . | sort)"
check test -x "$local/bin/velmora-player"
check grep -qx "exe='/usr/local/share/velmora-player/velmora-player.exe'" "$local/bin/velmora-player"
check cmp -s "$exe" "$local/share/velmora-player/velmora-player.exe"
check grep -qx 'Exec=velmora-player' "$local/share/applications/velmora-player.desktop"
check grep -qx 'Icon=velmora-player' "$local/share/applications/velmora-player.desktop"
check test "$(identify -format '%wx%h' "$local/share/icons/hicolor/256x256/apps/velmora-player.png")" = 256x256

"$tools/uninstall.sh" "$release" /usr/local "$root" >"$root.log"
after=$(cd "$root" && find . | sort)
check test "$before" = "$after"
check test "$(cat "$root.log")" = "uninstall: removed velmora-player from $root/usr/local"

# Into a DESTDIR that install makes: every folder it made inside is gone again, DESTDIR stays.
"$tools/install.sh" "$release" /usr "$root/new" >/dev/null
"$tools/uninstall.sh" "$release" /usr "$root/new" >"$root.log"
check test "$(cd "$root/new" && find . | sort)" = .
check test "$(cat "$root.log")" = "uninstall: removed velmora-player from $root/new/usr"
echo "$((13 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
