#!/usr/bin/env bash
# launcher-needs-wine.sh RELEASE_ENV: the packaged command, where Wine or its 32-bit part is
# missing, says what to install and exits with status 1, leaving no half-made prefix; with both
# parts present it runs the player. Wine itself is stood in for by scripts that say what they got.
set -euo pipefail
release=$(realpath "$1")
tools=$(dirname "$0")/../../tools/dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tools/deb.sh" "$release" "$work/dist" >/dev/null
dpkg -x "$work"/dist/*.deb "$work/root"
command=$(echo "$work"/root/usr/bin/*)
name=$(basename "$command")
exe=/usr/share/$name/$name.exe
hint='apt-get install wine wine32:i386'

# Loader folders: Debian's with both halves, with the 64-bit half only; stand-ins for Wine.
mkdir -p "$work/both" "$work/wine64only" "$work/nowine" "$work/fakewine" "$work/brokenwine"
for f in both/wine both/wine64 wine64only/wine64; do printf '#!/bin/sh\n' >"$work/$f"; done
cat >"$work/fakewine/wineboot" <<'STUB'
#!/bin/sh
mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/system.reg"
STUB
cat >"$work/fakewine/wine" <<'STUB'
#!/bin/sh
printf '%s\n' "$WINEARCH" "$WINEPREFIX" "$@" >"$XDG_DATA_HOME/wine.args"
STUB
printf '#!/bin/sh\necho "wine: WINEARCH set to win32 but this is a 64-bit installation" >&2\nexit 1\n' \
  >"$work/brokenwine/wineboot"
cp "$work/fakewine/wine" "$work/brokenwine/wine"
chmod +x "$work"/*/*

failures=0 passed=0
# case NAME PATH LOADER_DIR STATUS MESSAGE: the command's exit status and what it says.
case_() {
  local name=$1 path=$2 loaders=$3 status=$4 message=$5 home=$work/home-$1 got=0
  mkdir -p "$home"
  env -i HOME="$home" XDG_DATA_HOME="$home" PATH="$path" WINE_LOADER_DIR="$loaders" \
    /bin/sh "$command" --an-argument >"$home/out" 2>&1 || got=$?
  local prefix=$home/$name/prefix fault=
  [ "$got" = "$status" ] || fault="exit status $got, not $status"
  grep -qF -- "$message" "$home/out" || fault="$fault; no '$message'"
  if [ "$status" != 0 ]; then
    grep -qF -- "$hint" "$home/out" || fault="$fault; no install hint"
    [ ! -e "$prefix" ] || fault="$fault; left $prefix behind"
  fi
  if [ -z "$fault" ]; then echo "ok: $name"; passed=$((passed + 1))
  else echo "FAILED: $name: $fault"; cat "$home/out"; failures=$((failures + 1)); fi
}
case_ noWineAtAll "$work/nowine" "$work/both" 1 "Wine is not installed"
case_ no32BitPart "$work/fakewine:/usr/bin:/bin" "$work/wine64only" 1 "the 32-bit part of Wine (wine32:i386) is not installed"
case_ winebootFails "$work/brokenwine:/usr/bin:/bin" "$work/both" 1 "Wine could not prepare a 32-bit prefix"
case_ bothParts "$work/fakewine:/usr/bin:/bin" "$work/both" 0 "preparing a Wine prefix"

# Where Wine could not prepare the prefix, its own words are kept for the listener.
if grep -q 'is a 64-bit installation' "$work/home-winebootFails/$name/wineboot.log"; then
  echo "ok: wineboot's messages kept"; passed=$((passed + 1))
else echo "FAILED: wineboot's messages not kept"; failures=$((failures + 1)); fi
# With both parts, Wine gets a 32-bit prefix of the user's own, the player and the arguments.
expected=$(printf '%s\n' win32 "$work/home-bothParts/$name/prefix" "$exe" --an-argument)
if [ "$(cat "$work/home-bothParts/wine.args")" = "$expected" ]; then
  echo "ok: wine runs the player in the user's 32-bit prefix"; passed=$((passed + 1))
else echo "FAILED: wine got: $(cat "$work/home-bothParts/wine.args")"; failures=$((failures + 1)); fi
echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
