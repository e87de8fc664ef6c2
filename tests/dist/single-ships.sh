#!/usr/bin/env bash
# single-ships.sh RELEASE_ENV: a single as a band ships it (one song and one wide picture, its
# skin) gives a listener's download and a package as any album does: its icon, taken out of the
# real player, is the skin's centre (green there, red beyond it: tests/album/make-new-band-
# folder.sh), and lintian finds no error in the package.
set -euo pipefail
release=$(realpath "$1")
tools=$(dirname "$0")/../../tools/dist
# shellcheck disable=SC1090
name=$(source "$release" && echo "$RELEASE_NAME")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
check() { if "$@"; then echo "ok: ${*: -1}"; passed=$((passed + 1)); else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

"$tools/dist.sh" "$release" "$work/dist" >/dev/null
check test -s "$work/dist/$name.exe"
check grep -q "$name.exe" "$work/dist/SHA256SUMS"

"$tools/deb.sh" "$release" "$work/deb" >/dev/null
deb=$(find "$work/deb" -name '*.deb')
check test -f "$deb"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/icons/hicolor/256x256/apps/$name.png" >"$work/icon.png"
# Its left edge and its middle are the skin's green centre; none of the red around it.
greenAt() { [ "$(convert "$work/icon.png" -format "%[fx:int(255*p{$1}.g)>160 && int(255*p{$1}.r)<100]" info:)" = 1 ]; }
check test "$(identify -format '%wx%h' "$work/icon.png")" = 256x256
check greenAt 2,128
check greenAt 128,128
check greenAt 253,128
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
check test "$(grep -c '^E:' "$work/lintian")" = 0
echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
