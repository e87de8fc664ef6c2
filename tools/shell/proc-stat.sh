# shellcheck shell=bash
# Sourced by the scripts that look at other processes: what /proc/PID/stat says of one. Its
# second field, the program's name in brackets, may hold blanks and brackets of its own; the
# fields are read from after the last ')', where none can.
#
# procStat PID: sets procState (R, S, Z, ...) and procParent; fails when there is no process PID.
procStat() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # shellcheck disable=SC2034 # for the caller
  read -r procState procParent _ <<<"${stat##*)}"
}

# ancestorsOf PID: the ids of PID's parent, its parent's, and so on up to the first process.
ancestorsOf() {
  local pid=$1
  while procStat "$pid" && [ "$procParent" -gt 0 ]; do
    echo "$procParent"
    pid=$procParent
  done
}
