#!/usr/bin/env bash
# deb-contents.sh RELEASE_ENV: `make deb` gives a package that installs the player, its command,
# the menu entry with the icon and the documents, with the right modes and fields, that apt can
# resolve on this machine (taking Wine's 32-bit half, not its 64-bit one), in which lintian finds
# no error, and that is the same on every build.
set -euo pipefail
release=$(realpath "$1")
tools=$(dirname "$0")/../../tools/dist
# shellcheck source=../../tools/shell/wait-for.sh
source "$tools/../shell/wait-for.sh"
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
waitFor 10 clockPast "$built"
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
check test "$(field Depends)" = 'wine32:i386, wine, gstreamer1.0-plugins-good:i386'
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
# The package's README begins with how to install it: the i386 step, then apt on this very file.
check sh -c "head -n 8 '$work/root/usr/share/doc/velmora-player/README' |
  grep -x -A1 '  dpkg --add-architecture i386 && apt-get update' | grep -qx '  apt install ./${deb##*/}'"

# apt would install it here (wine, wine32:i386 and the plugins are), simulated only.
check sh -c "apt-get install -s '$deb' 2>/dev/null | grep -q '^Inst velmora-player '"

# And on this machine as it was before Wine, or with only Wine's 64-bit half: apt takes the 32-bit
# half, never the 64-bit one, which would bring hundreds of packages more; a wine64 already there
# stays. Simulated on dpkg's record of this machine with those packages taken out of it.
native=$(dpkg --print-architecture)
without() {  # STATUS_OUT NAME:ARCH...: this machine's dpkg status without the packages named
  awk -v drop="${*:2}" 'BEGIN { RS = ""; ORS = "\n\n"; FS = "\n"; n = split(drop, d, " "); for (i = 1; i <= n; i++) gone[d[i]] = 1 }
    { for (i = 1; i <= NF; i++) { if ($i ~ /^Package: /) p = substr($i, 10); if ($i ~ /^Architecture: /) a = substr($i, 15) }
      if (!((p ":" a) in gone)) print }' /var/lib/dpkg/status >"$1"
}
# takesWine32Only CASE: on the record $work/CASE, apt would install the package with wine32:i386,
# without wine64, and remove nothing.
takesWine32Only() {
  apt-get install -s -o Dir::State::status="$work/$1" "$deb" >"$work/$1.apt" 2>&1 &&
    grep -q '^Inst wine32:i386 ' "$work/$1.apt" && ! grep -qE '^(Inst wine64|Remv) ' "$work/$1.apt"
}
without "$work/without-wine" wine:all wine32:i386 libwine:i386 "wine64:$native" "libwine:$native"
without "$work/with-wine64-only" wine:all wine32:i386 libwine:i386
for case in without-wine with-wine64-only; do check takesWine32Only $case; done

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
check test "$(grep -c '^E:' "$work/lintian")" = 0
echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
