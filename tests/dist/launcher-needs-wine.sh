#!/usr/bin/env bash
# launcher-needs-wine.sh RELEASE_ENV: the packaged command, where Wine or its 32-bit part is
# missing, says what to install and exits with status 1, leaving no half-made prefix and nothing
# the listener had gone; where Wine fails otherwise, or cannot use the listener's folders, it says
# why without sending the listener to install anything; with both parts present it runs the
# player. Wine itself is stood in for by scripts that say what they got.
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
printf '%s\n' "$WINEARCH" "$WINEPREFIX" "$@" >"$HOME/wine.args"
STUB
printf '#!/bin/sh\necho "wine: WINEARCH set to win32 but this is a 64-bit installation" >&2\nexit 1\n' \
  >"$work/brokenwine/wineboot"
cp "$work/fakewine/wine" "$work/brokenwine/wine"
# Wine whose 32-bit part is there, failing for a reason of its own.
mkdir -p "$work/failingwine"
printf '#!/bin/sh\necho "wine: could not load kernel32.dll, status c0000135" >&2\nexit 53\n' \
  >"$work/failingwine/wineboot"
cp "$work/fakewine/wine" "$work/failingwine/wine"
chmod +x "$work"/*/*

failures=0 passed=0
verdict() {  # verdict NAME FAULTS OUTPUT_FILE
  if [ -z "$2" ]; then echo "ok: $1"; passed=$((passed + 1))
  else echo "FAILED: $1: ${2#; }"; cat "$3"; failures=$((failures + 1)); fi
}
# launch HOME PATH LOADER_DIR [VARIABLE=VALUE...]: the command as a listener whose home is HOME
# runs it, with nothing else of this environment; what it says in $work/out, its status in $got.
launch() {
  local home=$1 path=$2 loaders=$3
  shift 3
  mkdir -p "$home"
  got=0
  env -i HOME="$home" PATH="$path" WINE_LOADER_DIR="$loaders" "$@" \
    /bin/sh "$command" --an-argument >"$work/out" 2>&1 || got=$?
}
# case NAME PATH LOADER_DIR STATUS MESSAGE [ADVICE]: the command's exit status and what it says;
# where it fails, whether it says to install Wine's 32-bit part (ADVICE install, the default, or
# none) and that it left no prefix behind.
case_() {
  local name=$1 path=$2 loaders=$3 status=$4 message=$5 advice=${6:-install} home=$work/home-$1 fault=
  launch "$home" "$path" "$loaders" XDG_DATA_HOME="$home"
  cp "$work/out" "$home/out"
  local prefix=$home/$name/prefix
  [ "$got" = "$status" ] || fault="; exit status $got, not $status"
  grep -qF -- "$message" "$home/out" || fault="$fault; no '$message'"
  if [ "$status" != 0 ]; then
    if [ "$advice" = install ]; then grep -qF -- "$hint" "$home/out" || fault="$fault; no install hint"
    else ! grep -qF -- "wine32:i386" "$home/out" || fault="$fault; says to install wine32:i386"; fi
    [ ! -e "$prefix" ] || fault="$fault; left $prefix behind"
  fi
  verdict "$name" "$fault" "$home/out"
}
case_ noWineAtAll "$work/nowine" "$work/both" 1 "Wine is not installed"
case_ no32BitPart "$work/fakewine:/usr/bin:/bin" "$work/wine64only" 1 "the 32-bit part of Wine (wine32:i386) is not installed"
case_ winebootFails "$work/brokenwine:/usr/bin:/bin" "$work/both" 1 "Wine could not prepare a 32-bit prefix"
case_ winebootFailsWithBothParts "$work/failingwine:/usr/bin:/bin" "$work/both" 1 \
  "Wine could not prepare a 32-bit prefix in $work/home-winebootFailsWithBothParts/$name/prefix; its messages are in" none
case_ bothParts "$work/fakewine:/usr/bin:/bin" "$work/both" 0 "preparing a Wine prefix"

# A prefix folder that was there before, with what the listener keeps in it, is left as it was
# when Wine cannot make the prefix in it.
kept=$work/home-kept/$name/prefix
mkdir -p "$kept" && echo mine >"$kept/notes.txt"
launch "$work/home-kept" "$work/brokenwine:/usr/bin:/bin" "$work/both" XDG_DATA_HOME="$work/home-kept"
fault=
[ "$got" = 1 ] || fault="; exit status $got, not 1"
[ "$(cat "$kept/notes.txt" 2>/dev/null)" = mine ] || fault="$fault; the listener's file in $kept is gone"
verdict "a folder that was there stays" "$fault" "$work/out"

# A home whose name holds each character that a Windows name cannot: the prefix stays under it and
# Wine reaches it by a link in the runtime folder; with no runtime folder, the command says why it
# cannot start, and nothing else.
# shellcheck disable=SC1003 # the backslash is one of them
odd='ho"me*?<>|\'
oddHome=$work/$odd oddPrefix=$work/$odd/.local/share/$name/prefix
mkdir -p "$work/run"
launch "$oddHome" "$work/fakewine:/usr/bin:/bin" "$work/both" XDG_RUNTIME_DIR="$work/run"
fault=
[ "$got" = 0 ] || fault="; exit status $got, not 0"
[ "$(sed -n 2p "$oddHome/wine.args" 2>/dev/null)" = "$work/run/$name-prefix" ] ||
  fault="$fault; wine got the prefix $(sed -n 2p "$oddHome/wine.args" 2>/dev/null), not the link $work/run/$name-prefix"
[ "$(readlink "$work/run/$name-prefix")" = "$oddPrefix" ] || fault="$fault; the link does not lead to $oddPrefix"
[ -f "$oddPrefix/system.reg" ] || fault="$fault; no prefix made in $oddPrefix"
verdict "a home Windows cannot name: its prefix is reached by a link" "$fault" "$work/out"

launch "$work/$odd-2" "$work/fakewine:/usr/bin:/bin" "$work/both"
fault=
[ "$got" = 1 ] || fault="; exit status $got, not 1"
grep -qF 'a folder whose name holds any of " * ? < > | \ has no Windows name' "$work/out" || fault="$fault; no reason given"
grep -qF 'XDG_RUNTIME_DIR: not set' "$work/out" || fault="$fault; the runtime folder not named"
! grep -qF wine32:i386 "$work/out" || fault="$fault; says to install wine32:i386"
[ ! -e "$work/$odd-2/.local" ] || fault="$fault; made $work/$odd-2/.local"
verdict "a home Windows cannot name, without a runtime folder: says why" "$fault" "$work/out"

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
