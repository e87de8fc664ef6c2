#!/usr/bin/env bash
# proc-stat.sh: a process's state and parent are read right whatever its name holds, blanks and
# brackets included, and so is the line of its ancestors; a process that has gone has none.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=../../tools/shell/proc-stat.sh
source "$here/../../tools/shell/proc-stat.sh"
# shellcheck source=../../tools/shell/wait-for.sh
source "$here/../../tools/shell/wait-for.sh"
work=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }

# The kernel names a process after its program's file: a shell under a name that splits as
# several fields, its one child a sleep that waits for nothing.
odd="sh) S 1 (x) y"
cp "$(command -v bash)" "$work/$odd"
"$work/$odd" -c 'sleep 600 & wait' &
started+=($!)
shell=$!
child=''
childStarted() { child=$(pgrep -P "$shell" sleep); }
waitFor 30 childStarted || { echo "FAILED: the shell named '$odd' started no sleep"; exit 1; }
started+=("$child")
check "the name is the kernel's" grep -qF "($odd)" "/proc/$shell/stat"

procState='' procParent=''
procStat "$shell"
check "its state, asleep in wait" test "$procState" = S
check "its parent, this shell" test "$procParent" = $$
procStat "$child"
check "its child's parent, that shell" test "$procParent" = "$shell"
ancestors=" $(ancestorsOf "$child" | tr '\n' ' ')"
check "the child's ancestors pass through that shell to this one" \
  test "${ancestors%% "$$" *}" = " $shell"
check "and end at the first process" test "$(ancestorsOf "$child" | tail -n 1)" = 1

# A child that has ended and that its parent never waits for: a zombie, until the parent goes.
# (perl waits for no child; bash, before an exec, may reap a quick one itself.)
perl -e 'fork or exit; sleep 600' &
started+=($!)
zombie=''
zombieSeen() { zombie=$(pgrep -P "${started[-1]}") && procStat "$zombie" && [ "$procState" = Z ]; }
check "a child never waited for is a zombie" waitFor 30 zombieSeen

kill "$shell" "$child"
wait "$shell" 2>/dev/null || true
gone() { ! procStat "$child"; }
check "a process that has gone has no state" waitFor 30 gone
check "nor any ancestors" test -z "$(ancestorsOf "$child")"
[ $failures -eq 0 ]
