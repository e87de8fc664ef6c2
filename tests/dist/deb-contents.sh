#!/usr/bin/env bash
# deb-contents.sh RELEASE_ENV: `make deb` gives a package that installs the player, its command,
# the menu entry with the icon and the documents, with the right modes and fields, that apt can
# resolve on this machine, in which lintian finds no error, and that is the same on every build.
set -euo pipefail
release=$(realpath "$1")
tools=$(dirname "$0")/../../tools/dist
# shellcheck disable=SC1090
exe=$(source "$release" && echo "$PLAYER_EXE")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
check() { if "$@"; then echo "ok: ${*: -1}"; passed=$((passed + 1)); else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

built=$(date +%s)
"$tools/deb.sh" "$release" "$work/dist" >/dev/null
deb=$work/dist/velmora-player_2026-1_all.deb
check test -f "$deb"
# The same player gives the same package, byte for byte, at a later second of the clock (a
# package's times are whole seconds): waited for until it turns, not slept.
until [ "$(date +%s)" -gt "$built" ]; do sleep 0.05; done
"$tools/deb.sh" "$release" "$work/again" >/dev/null
check cmp "$deb" "$work/again/velmora-player_2026-1_all.deb"

# Each file with its mode and owner; folders are 0755 root/root as well.
dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' | sort -k3 >"$work/listing"
expected='-rwxr-xr-x root/root ./usr/bin/velmora-player
-rw-r--r-- root/root ./usr/share/applications/velmora-player.desktop
-rw-r--r-- root/root ./usr/share/doc/velmora-player/README
-rw-r--r-- root/root ./usr/share/doc/velmora-player/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/velmora-player/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/velmora-player.png
-rw-r--r-- root/root ./usr/share/lintian/overrides/velmora-player
-rw-r--r-- root/root ./usr/share/man/man1/velmora-player.1.gz
-rw-r--r-- root/root ./usr/share/velmora-player/velmora-player.exe
-rw-r--r-- root/root ./usr/share/velmora-player/wine-prefix.sh'
check test "$(grep -v '^d' "$work/listing")" = "$expected"
check test "$(grep '^d' "$work/listing" | grep -vc '^drwxr-xr-x root/root ')" = 0

field() { dpkg-deb -f "$deb" "$1"; }
check test "$(field Package)" = velmora-player
check test "$(field Version)" = 2026-1
check test "$(field Architecture)" = all
check test "$(field Depends)" = 'wine, wine32:i386, gstreamer1.0-plugins-good:i386'
check test "$(field Section)" = sound
check test "$(field Maintainer)" = 'Velmora <velmora-player@example.org>'
check grep -q "^Velmora's EP1" <(field Description)

dpkg -x "$deb" "$work/root"
check cmp -s "$exe" "$work/root/usr/share/velmora-player/velmora-player.exe"
check grep -qx "exe='/usr/share/velmora-player/velmora-player.exe'" "$work/root/usr/bin/velmora-player"
check grep -qx 'Exec=velmora-player' "$work/root/usr/share/applications/velmora-player.desktop"
check grep -qx 'Icon=velmora-player' "$work/root/usr/share/applications/velmora-player.desktop"
check desktop-file-validate "$work/root/usr/share/applications/velmora-player.desktop"
check test "$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/256x256/apps/velmora-player.png")" = 256x256
check grep -q '^velmora-player (2026-1) ' <(zcat "$work/root/usr/share/doc/velmora-player/changelog.Debian.gz")
check sh -c "cd '$work/root' && dpkg-deb -e '$deb' '$work/control' && md5sum --quiet -c '$work/control/md5sums'"

# apt would install it here (wine, wine32:i386 and the plugins are), simulated only.
check sh -c "apt-get install -s '$deb' 2>/dev/null | grep -q '^Inst velmora-player '"

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
check test "$(grep -c '^E:' "$work/lintian")" = 0
echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
