#!/usr/bin/env bash
# timed-run.sh: the shared timed tool call passes a tool's success on, keeps its output; names the
# tool and the file when it fails or outlasts the time limit, with the tool's last words.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=../../tools/shell/timed-run.sh
source "$here/../../tools/shell/timed-run.sh"
toolLogs=$(mktemp -d)
trap 'rm -rf "$toolLogs"' EXIT
failures=0
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }
name=$(basename "$0" .sh)

# call SECONDS FILE CMD...: timedRun under a limit of SECONDS; prints its status, then what it said.
call() {
  local status=0 said
  said=$(toolSeconds=$1 timedRun "${@:2}" 2>&1) || status=$?
  printf '%s|%s' "$status" "$said"
}
check "a tool that succeeds: no word" test "$(call 5 in.wav printf 'fine\n')" = "0|"
check "its output kept until the next call" test "$(toolSeconds=5 timedRun in.wav printf 'kept\n'; cat "$timedLog")" = kept
check "a tool that fails: named with the file and its last lines" test "$(call 5 in.wav sh -c 'echo one; echo two >&2; exit 4')" = "1|$name: sh failed on in.wav"$'\n'"one"$'\n'"two"
long=$(call 5 big.flac sh -c 'seq 30; exit 1')
check "only its last 20 lines" test "$(tail -n 1 <<<"$long") $(wc -l <<<"$long")" = "30 21"
check "a tool that outlasts the limit is ended and named" test "$(call 1 stuck.svg sleep 600)" = "1|$name: sleep failed on stuck.svg"
check "timed passes the tool's status on" test "$(toolSeconds=5 timed sh -c 'exit 6' || echo $?)" = 6
[ $failures -eq 0 ]
