#!/usr/bin/env bash
# wait-for.sh: the shared wait ends on the event it waits for, fails once its bound has passed,
# and fails as soon as the process it waits with has ended, long before its bound.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=../../tools/shell/wait-for.sh
source "$here/../../tools/shell/wait-for.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }

# The event comes from elsewhere, a while after the wait has begun.
(sleep 1; touch "$work/ready") &
start=$SECONDS
check "ends on the event" waitFor 600 test -f "$work/ready"
check "before its bound" test $((SECONDS - start)) -lt 600

# A condition that sets a variable in this shell, its output dropped.
found=''
condition() { found=yes; echo "not shown"; }
check "the condition runs in this shell, its output dropped" test "$(waitFor 5 condition; echo "$found")" = yes

check "fails once its bound has passed" test "$(waitFor 1 false && echo waited || echo failed)" = failed

sleep 1 &
gone=$!
start=$SECONDS
check "fails when the process it waits with ends" test "$(waitFor --while "$gone" 600 false && echo waited || echo failed)" = failed
check "without waiting out its bound" test $((SECONDS - start)) -lt 600
now=$(date +%s)
check "the clock passes the second it is in" waitFor 5 clockPast "$now"
check "and not an hour ahead" test "$(clockPast $((now + 3600)) && echo passed || echo not)" = not
[ $failures -eq 0 ]
