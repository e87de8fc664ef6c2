#!/usr/bin/env bash
# job-pool.sh: the shared job pool runs every job, never more than JOBS at once, counts and names
# the ones that fail, and refuses a JOBS that is no number.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# check WHAT CMD...: CMD shows WHAT.
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else echo "FAILED: $what: $*"; failures=$((failures + 1)); fi; }

# run JOBS COUNT FAILING: COUNT jobs through a pool of JOBS, those numbered in FAILING failing;
# prints the most that ran at once, how many ran, the pool's count of failures, and the failed
# jobs as it named them.
run() {
  JOBS=$1 bash -c '
    set -euo pipefail
    source "$1/../../tools/shell/job-pool.sh"
    work=$2 count=$3 failing=" $4 "
    named=""
    poolFailedJob() { named+="$1:$2 "; }
    job() {  # N: marks itself running, lets the others start, and leaves its mark
      local n=$1 running
      mkdir "$work/running.$n"
      running=$(find "$work" -maxdepth 1 -name "running.*" | wc -l)
      echo "$running" >>"$work/seen"
      sleep 1
      rmdir "$work/running.$n"
      touch "$work/ran.$n"
      [[ $failing != *" $n "* ]] || return 3
    }
    for n in $(seq "$count"); do poolStart "job$n" job "$n"; done
    poolWait
    echo "$(sort -n "$work/seen" | tail -n 1) $(find "$work" -name "ran.*" | wc -l) $poolFailed $named"
  ' pool "$here" "$work/$1-$2" "$2" "${3:-}"
}
# expect JOBS COUNT FAILING NAMED: all COUNT jobs ran, at most JOBS at once but more than one
# where JOBS allows it, and the failures were counted and named as NAMED.
expect() {
  local most ran failed named
  mkdir -p "$work/$1-$2"
  read -r most ran failed named < <(run "$@")
  local least=$(($1 < 2 ? 1 : 2))
  check "$2 jobs ran through $1 places; failed: ${4:-none}" test "$ran $failed $named" = "$2 $(wc -w <<<"${3:-}") $4"
  check "$2 jobs ran at most $1 at once (the most at once: $most)" test "$most" -le "$1" -a "$most" -ge "$least"
}
expect 2 6 "2 5" "job2:3 job5:3"
expect 1 3 "" ""
expect 4 4 4 "job4:3"

out=$(JOBS=many bash -c 'source "$1/../../tools/shell/job-pool.sh"; echo started' pool "$here" 2>&1) && status=0 || status=$?
check "a JOBS that is no number is refused" test "$status: $out" = "2: pool: JOBS='many' is not a number of jobs"
[ $failures -eq 0 ]
