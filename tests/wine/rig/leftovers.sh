# shellcheck shell=bash
# Sourced by rig.sh, at its start: what a command left behind still holding the rig's output.

# What our output is, taken now: a redirection around a function call moves this shell's own
# descriptors for that while.
ourOutput=("$(readlink /proc/$$/fd/1)" "$(readlink /proc/$$/fd/2)")

# The processes other than this script and its callers that hold this script's output open
# for writing: what a command left behind, which the test runner would wait for, since it reads
# until every writer has gone. One of this script's own subshells is not: what a command
# started cannot be, since the command has ended and its children have a new parent. Call it
# with stderr elsewhere, or the shell that runs it is one.
holdersOfOutput() {
  local target pid ancestors holder flags
  ancestors=" $$ $(ancestorsOf $$ | tr '\n' ' ')"
  for target in "${ourOutput[@]}"; do
    case $target in pipe:* | socket:*) ;; *) continue ;; esac
    # -lname takes a pattern: the brackets of pipe:[1234] must be escaped.
    find /proc/[0-9]*/fd -maxdepth 1 -lname "$(sed 's/[][*?\\]/\\&/g' <<<"$target")"
  done | while read -r holder; do
    pid=${holder#/proc/}
    pid=${pid%%/*}
    [[ $ancestors == *" $pid "* ]] && continue
    [[ " $(ancestorsOf "$pid" | tr '\n' ' ') " == *" $$ "* ]] && continue
    # The access mode, the low two bits of the octal flags: 0 is read-only.
    flags=$(sed -n 's/^flags:[[:space:]]*//p' "/proc/$pid/fdinfo/${holder##*/}")
    [ $((8#${flags:-0} & 3)) -ne 0 ] && echo "$pid"
  done | sort -u
}
nothingHoldsOutput() { [ -z "$(holdersOfOutput 2>/dev/null)" ]; }

# nothingLeftBehind: waits a little (RIG_LEFTOVER_SECONDS, 15 by default) for whatever this
# script started to let go of its output; names and ends what does not, and fails.
nothingLeftBehind() {
  local left pid
  waitFor "${RIG_LEFTOVER_SECONDS:-15}" nothingHoldsOutput && return 0
  left=$(holdersOfOutput 2>/dev/null)
  say "still holding this test's output after it ended:"
  for pid in $left; do say "  $pid $(describeProcess "$pid")"; done
  # shellcheck disable=SC2086
  kill -9 $left 2>/dev/null || true
  # Gone before the stage is free: one still dying may yet open the sound device, whose next
  # capture would then be the next test's first.
  waitFor 10 nothingHoldsOutput || say "  and they still hold it 10 s after being killed"
  return 1
}
