#!/usr/bin/env bash
# pristine-prefix.sh RELEASE_ENV WORK_DIR [install|deb [HOME_NAME]]: the release's command, run by
# a user who never ran Wine, makes its own 32-bit prefix (nothing but wineboot) and the player
# opens its window there. "install" runs the command that `make install` puts in a scratch prefix;
# "deb" unpacks the package into a scratch root and runs the command by name in a mount namespace
# where that root lies over /usr, so the machine's own packages and files stay as they are. With
# HOME_NAME, the user's home is a folder of that name, with no XDG_DATA_HOME, so the prefix is made
# where the command makes it by default. Runs on a stage of the Wine rig (rig.sh with), for its
# display.
set -euo pipefail
release=$(realpath "$1") work=$2 how=${3:-install} homeName=${4:-}
tools=$(dirname "$0")/../../tools/dist
# shellcheck source=../../tools/shell/wait-for.sh
source "$(dirname "$0")/../../tools/shell/wait-for.sh"
# shellcheck disable=SC1090
source "$release"
rm -rf "$work"
mkdir -p "$work/home"
case $how in
  install)
    "$tools/install.sh" "$release" "$work/root" >/dev/null
    run=("$work/root/bin/$RELEASE_NAME") ;;
  deb)
    unshare -m true 2>/dev/null || { echo "skipped: no mount namespace for a scratch root here"; exit 77; }
    "$tools/deb.sh" "$release" "$work" >/dev/null
    dpkg -x "$work/${RELEASE_NAME}_"*_all.deb "$work/root"
    # shellcheck disable=SC2016
    run=(unshare -m sh -c 'for d in bin share; do
        mount -t overlay overlay -o "lowerdir=$1/usr/$d:/usr/$d" "/usr/$d"; done
      exec "$2"' sh "$work/root" "$RELEASE_NAME") ;;
esac
unset WINEPREFIX WINEARCH WINEDLLOVERRIDES
if [ -n "$homeName" ]; then
  unset XDG_DATA_HOME
  export HOME=$work/$homeName XDG_RUNTIME_DIR=$work/run
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  prefix=$HOME/.local/share/$RELEASE_NAME/prefix
else
  export XDG_DATA_HOME=$work/home
  prefix=$XDG_DATA_HOME/$RELEASE_NAME/prefix
fi

"${run[@]}" >"$work/player.log" 2>&1 &
launcher=$!
cleanup() {
  kill "$launcher" 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
}
trap cleanup EXIT

# The window of this very process (the launcher ends by becoming the player), not one that an
# earlier test on the display may have left.
playerWindow() { xdotool search --all --pid "$launcher" --name "^$PLAYER_TITLE\$"; }
if ! waitFor --while "$launcher" 180 playerWindow; then
  echo "FAILED: no player window within 180 s"; cat "$work/player.log"; exit 1
fi
echo "ok: the player's window opened"
# A 64-bit prefix would have a syswow64 folder beside system32.
if [ -d "$prefix/drive_c/windows/system32" ] && [ ! -e "$prefix/drive_c/windows/syswow64" ]; then
  echo "ok: the prefix is 32-bit"
else
  echo "FAILED: $prefix is not a 32-bit prefix"; exit 1
fi
echo "2 passed, 0 failed"
