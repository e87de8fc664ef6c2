#!/usr/bin/env bash
# longest-tests.sh BUILD_DIR [COUNT]: the COUNT (default 10) tests of the last ctest run that
# took longest, longest first, from ctest's own log; so that a change that makes a test long is
# seen at once. Prints nothing when there is no log.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [COUNT]" >&2; exit 2; }
log=$1/Testing/Temporary/LastTest.log
count=${2:-10}
[ -f "$log" ] || exit 0
echo "The $count longest tests of this run (seconds):"
# Each test's record is "N/M Test: NAME", its output up to "<end of output>", then its time.
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; ended = 0; next }
  /^<end of output>$/ { ended = 1; next }
  ended && /^Test time = / { printf "%8.1f  %s\n", $4, name; ended = 0 }
' "$log" | sort -rn | head -n "$count"
