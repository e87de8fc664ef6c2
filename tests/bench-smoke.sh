#!/usr/bin/env bash
# bench-smoke.sh FIGURE_REGEX... -- COMMAND [ARG...]: runs a benchmark briefly (see bench.cmake)
# and fails when it fails or when, for any FIGURE_REGEX (grep -E), no line of its output matches.
set -uo pipefail
figures=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do figures+=("$1"); shift; done
[ $# -ge 2 ] && [ ${#figures[@]} -ge 1 ] || { echo "usage: $0 FIGURE_REGEX... -- COMMAND [ARG...]" >&2; exit 2; }
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "bench-smoke: the benchmark failed (exit status $status)"
  exit 1
fi
for figure in "${figures[@]}"; do
  if ! grep -Eq -- "$figure" "$output"; then
    echo "bench-smoke: the benchmark printed no figure (no line matches $figure)"
    exit 1
  fi
  echo "bench-smoke: the benchmark printed its figure: $(grep -E -m1 -- "$figure" "$output")"
done
