#!/usr/bin/env bash
# source-date.sh: the one time of a build's dates is SOURCE_DATE_EPOCH when given (a number, or
# refused), else the project's last commit's, else a fixed one outside git; the Makefile hands the
# same to every command it runs.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
project=$here/../..
helper=$project/tools/shell/source-date.sh
failures=0
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT
cp "$helper" "$outside/"

commit=$(git -C "$project" log -1 --format=%ct)
# shellcheck disable=SC2016 # expanded by the shells they are given to
epoch() { env "$@" bash -c 'source "$1" && sourceDateEpoch' sourcing "$helper" 2>&1; }
check "given, it is kept" test "$(epoch SOURCE_DATE_EPOCH=1700000000)" = 1700000000
check "a given time that is not a number is refused" test "$(epoch SOURCE_DATE_EPOCH=yesterday || echo refused)" = \
  "SOURCE_DATE_EPOCH 'yesterday' is not a number of seconds"$'\n'refused
check "not given, the last commit's" test "$(epoch -u SOURCE_DATE_EPOCH)" = "$commit"
check "not given and outside git, 2026-01-01" test "$(env -u SOURCE_DATE_EPOCH "$outside/source-date.sh")" = 1767225600
# make's own rule that prints what a command of the Makefile gets
# shellcheck disable=SC2016
shown() { env "$@" make -s --no-print-directory -C "$project" --eval 'shown-date: ; @echo "$$SOURCE_DATE_EPOCH"' shown-date; }
check "the Makefile's commands get the last commit's" test "$(shown -u SOURCE_DATE_EPOCH)" = "$commit"
check "and one given to make" test "$(shown SOURCE_DATE_EPOCH=1700000000)" = 1700000000
[ $failures -eq 0 ]
