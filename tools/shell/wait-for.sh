# shellcheck shell=bash
# Sourced by the scripts and tests that wait for something to happen: a display to answer, a
# window to open, a process to end.
#
# waitFor [--while PID] SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds. SECONDS is only a safety net for what never comes, however slow the machine: the wait
# fails once they have passed, or as soon as process PID has ended. COMMAND runs in this shell
# (so it may set variables), its output dropped.
waitFor() {
  local alive='' deadline
  if [ "$1" = --while ]; then alive=$2; shift 2; fi
  deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    [ -z "$alive" ] || kill -0 "$alive" 2>/dev/null || return 1
    sleep 0.1
  done
}

# clockPast TIME: whether the clock has passed TIME, in seconds since 1970; what counts whole
# seconds waits for the next one with waitFor clockPast.
clockPast() { [ "$(date +%s)" -gt "$1" ]; }
