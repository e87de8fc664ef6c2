#!/usr/bin/env bash
# dist-contents.sh RELEASE_ENV: `make dist` gives the player, a text for listeners and checksums
# that hold, and the player needs nothing beyond the DLLs that Windows and Wine provide; what
# another player's make dist and make deb left in the folder is gone, its own package kept, and
# Player Maker's page beside them (make maker's dist/maker) as it was.
set -euo pipefail
release=$(realpath "$1")
tools=$(dirname "$0")/../../tools/dist
dist=$(mktemp -d)/dist
trap 'rm -rf "$(dirname "$dist")"' EXIT
failures=0
check() { if "$@"; then echo "ok: ${*: -1}"; else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

mkdir -p "$dist"
for file in other-band-player.exe other-band-player_2024-1_all.deb velmora-player_2026-1_all.deb README.txt; do echo other >"$dist/$file"; done
(cd "$dist" && sha256sum other-band-player.exe README.txt >SHA256SUMS)
mkdir -p "$dist/maker/work"
echo page >"$dist/maker/index.html"
"$tools/dist.sh" "$release" "$dist" >/dev/null 2>"$dist.log"
check test "$(cd "$dist" && ls | tr '\n' ' ')" = "README.txt SHA256SUMS maker velmora-player.exe velmora-player_2026-1_all.deb "
check test "$(cat "$dist/maker/index.html")" = page
check test -d "$dist/maker/work"
check grep -qx 'dist.sh: removed other-band-player_2024-1_all.deb, another player.s' "$dist.log"
check sh -c "cd '$dist' && sha256sum --quiet -c SHA256SUMS"
check grep -q 'double-click velmora-player.exe' "$dist/README.txt"
# It begins with the Debian package's install: the i386 step, then apt on the package make deb makes.
check sh -c "head -n 8 '$dist/README.txt' | grep -x -A1 '  dpkg --add-architecture i386 && apt-get update' |
  grep -qx '  apt install ./velmora-player_2026-1_all.deb'"

systemDlls=' advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msacm32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll wmvcore.dll '
imports=$(i686-w64-mingw32-objdump -p "$dist/velmora-player.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
for dll in $imports; do
  case $systemDlls in
    *" $dll "*) echo "ok: imports $dll, a system DLL" ;;
    *) echo "FAILED: imports $dll, which Windows and Wine do not provide"; failures=$((failures + 1)) ;;
  esac
done
echo "$((7 + $(wc -w <<<"$imports") - failures)) passed, $failures failed"
[ $failures -eq 0 ]
