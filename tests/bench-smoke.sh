#!/usr/bin/env bash
# bench-smoke.sh FIGURE_REGEX COMMAND [ARG...]: runs a benchmark briefly (see bench.cmake) and
# fails when it fails or no line of its output matches FIGURE_REGEX (grep -E).
set -uo pipefail
figure=$1; shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "bench-smoke: the benchmark failed (exit status $status)"
  exit 1
fi
if ! grep -Eq -- "$figure" "$output"; then
  echo "bench-smoke: the benchmark printed no figure (no line matches $figure)"
  exit 1
fi
echo "bench-smoke: the benchmark ran and printed its figure: $(grep -E -m1 -- "$figure" "$output")"
