#!/usr/bin/env bash
# rig-leftovers.sh STATE_DIR WINDOWS_BIN: the rig names, ends and fails whatever a command leaves
# holding its output, Unix or Windows, and lets a command that leaves nothing pass.
set -uo pipefail
state=$1 bin=$2
rig=$(dirname "$0")/rig.sh
failures=0

# expect STATUS LEFTOVER COMMAND...: runs COMMAND on a stage, its output read through a pipe as
# ctest reads it; STATUS is pass or fail, LEFTOVER what the rig must name ("" for nothing).
expect() {
  local want=$1 leftover=$2 out status; shift 2
  out=$("$rig" with "$state" "$@" 2>&1 | cat; exit "${PIPESTATUS[0]}")
  status=$?
  local got=pass; [ $status -eq 0 ] || got=fail
  if [ "$got" != "$want" ]; then
    echo "FAILED: '$*' should $want, but did $got:"; echo "$out"; failures=$((failures + 1)); return
  fi
  if [ -n "$leftover" ] && ! grep -q "rig:  *[0-9]* .*$leftover" <<<"$out"; then
    echo "FAILED: '$*' should name '$leftover':"; echo "$out"; failures=$((failures + 1)); return
  fi
  if [ -n "$leftover" ] && pgrep -f -- "$leftover" >/dev/null; then
    echo "FAILED: '$*' left '$leftover' running"; failures=$((failures + 1)); return
  fi
  echo "ok: '$*' ${want}ed${leftover:+, naming $leftover}"
}

# A tenth of a second of silence for a Windows program that plays it and ends.
silence=$(mktemp --suffix=.pcm)
callers=$(mktemp -d)
trap 'rm -rf "$silence" "$callers"' EXIT
head -c 17640 /dev/zero >"$silence"

expect pass "" true
expect fail "" false
expect pass "" wine "$bin/tests/wine/tone-player.exe" "Z:${silence//\//\\}"
# The leftovers' markers are this run's own: whether one is still running is asked of the whole
# machine, where another test may leave a sleep of its own. They never let go of the output, so
# the rig's grace for programs still ending is spent whole: a short one does.
export RIG_LEFTOVER_SECONDS=3
expect fail "sleep 4711.$$" bash -c "sleep 4711.$$ & exit 0"
expect fail "empty-window.exe left-4712-$$" bash -c "wine '$bin/tests/wine/empty-window.exe' left-4712-$$ & sleep 0.5; exit 0"

# The rig's callers hold its output too, and are none of its leftovers, whatever their names: a
# shell named so that its name splits as several fields, between the rig and one that holds it.
caller="$callers/sh) S 1 (x) y"
cp "$(command -v bash)" "$caller"
# shellcheck disable=SC2016 # expanded by the caller
out=$( { "$caller" -c '"$1" with "$2" true; exit $?' caller "$rig" "$state"; echo "status $?"; } 2>&1 | cat)
if [ "${out##*$'\n'}" = "status 0" ]; then
  echo "ok: a command run under a caller named '${caller##*/}' passed"
else
  echo "FAILED: a command run under a caller named '${caller##*/}' should pass:"; echo "$out"; failures=$((failures + 1))
fi

[ $failures -eq 0 ] || exit 1
echo "6 passed, 0 failed"
