#!/usr/bin/env bash
# stamps.sh: an item counts as made from a hash only when it is there and its stamp holds that
# hash; a stamp forgotten, or one of another hash, or one beside no item, makes it again.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=../../tools/shell/stamps.sh
source "$here/../../tools/shell/stamps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# expect WANT WHAT: whether song1.mp3 counts as made from "abc  -" (fresh or stale), after WHAT.
expect() {
  local got=stale
  ! stampFresh "$work/out" song1.mp3 'abc  -' || got=fresh
  if [ "$got" = "$1" ]; then echo "ok: $1 $2"; else echo "FAILED: $2: $got, not $1"; failures=$((failures + 1)); fi
}

expect stale "in a folder that is not there"
mkdir -p "$work/out"
echo sound >"$work/out/song1.mp3"
expect stale "with no stamp"
stampWrite "$work/out" song1.mp3 'abc  -'
expect fresh "once stamped with its hash, the folder of stamps made"
stampWrite "$work/out" other.mp3 'def  -'
expect fresh "beside another item's stamp"
stampWrite "$work/out" song1.mp3 'abd  -'
expect stale "stamped with another hash"
stampWrite "$work/out" song1.mp3 'abc  -'
stampForget "$work/out" song1.mp3
expect stale "its stamp forgotten"
stampWrite "$work/out" song1.mp3 'abc  -'
rm "$work/out/song1.mp3"
expect stale "the item gone, its stamp left"
echo sound >"$work/out/song1.mp3"
expect fresh "back, its stamp unchanged"
stampForget "$work/out" other.mp3
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }
check "a stamp holds the hash as given" test "$(cat "$work/out/.stamps/song1.mp3.sha256")" = 'abc  -'
check "forgetting one stamp removes it alone" test ! -e "$work/out/.stamps/other.mp3.sha256"
[ $failures -eq 0 ]
