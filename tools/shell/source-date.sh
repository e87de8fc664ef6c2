#!/usr/bin/env bash
# Sourced by the scripts that write a date into what they build, and read by the Makefile: one
# time for every date of a build, so that two builds of one commit give the same bytes, wherever
# and whenever they run.
#
#   sourceDateEpoch    SOURCE_DATE_EPOCH when it is set; else the time of the project's last
#                      commit; else, where there is no git (a tarball), 2026-01-01, the EP's year

sourceDateEpoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "SOURCE_DATE_EPOCH '$SOURCE_DATE_EPOCH' is not a number of seconds" >&2; return 1; }
    echo "$SOURCE_DATE_EPOCH"
    return
  fi
  git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || echo 1767225600
}

# Run rather than sourced: prints it.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then sourceDateEpoch; fi
