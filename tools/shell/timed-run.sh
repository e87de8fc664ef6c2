# shellcheck shell=bash
# Sourced by the scripts that convert an album's files: every tool they call runs under one time
# limit, toolSeconds (180 unless the sourcing script sets another), so that a tool stuck on a bad
# file stops the script rather than the whole build.
#
#   timed CMD...            CMD, ended once toolSeconds have passed
#   timedRun FILE CMD...    the same, its output kept in $timedLog until this process's next call
#                           (a file in toolLogs, which the sourcing script sets to a scratch folder
#                           of its own); when CMD fails, says which tool failed on FILE, with the
#                           last 20 lines of its output, and returns non-zero
# Messages start with the sourcing script's name.

toolSeconds=${toolSeconds:-180}

timed() { timeout "$toolSeconds" "$@"; }

timedRun() {
  local file=$1
  shift
  timedLog=${toolLogs:?the script sets toolLogs first}/tool.$BASHPID.log
  timed "$@" >"$timedLog" 2>&1 || {
    echo "$(basename "$0" .sh): $1 failed on $file" >&2
    tail -n 20 "$timedLog" >&2
    return 1
  }
}
