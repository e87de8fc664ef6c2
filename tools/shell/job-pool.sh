# shellcheck shell=bash
# Sourced by the scripts that make an album's items side by side: a pool of background jobs, at
# most JOBS at a time (the machine's cores where JOBS is unset), as `make -jJOBS` runs its own.
#
#   poolStart NAME CMD...   starts CMD in the background as job NAME, once a place is free
#   poolWait                waits until every job started has ended
# poolFailed counts the jobs that failed. A script that defines poolFailedJob NAME STATUS is told
# of each as it ends, in its own shell.

poolSize=${JOBS:-$(nproc 2>/dev/null || echo 2)}
[[ $poolSize =~ ^[1-9][0-9]*$ ]] || { echo "$(basename "$0" .sh): JOBS='$JOBS' is not a number of jobs" >&2; exit 2; }
declare -A poolJobs=()
poolFailed=0

poolStart() {
  local name=$1
  shift
  while [ ${#poolJobs[@]} -ge "$poolSize" ]; do poolReap; done
  "$@" &
  poolJobs[$!]=$name
}

# poolReap: waits until one of the pool's jobs ends. `wait -n` alone can miss one: a job that
# ended while another was being started may already be cleared from the shell's table, and then
# `wait -n` refuses the whole list; `wait PID` still has that job's status.
poolReap() {
  local pid status waited
  while :; do
    for pid in "${!poolJobs[@]}"; do
      ! kill -0 "$pid" 2>/dev/null || continue
      status=0
      wait "$pid" || status=$?
      poolEnded "$pid" "$status"
      return 0
    done
    status=0 waited=''
    wait -n -p waited "${!poolJobs[@]}" 2>/dev/null || status=$?
    if [ -n "$waited" ]; then
      poolEnded "$waited" "$status"
      return 0
    fi
    # One ended, and the shell has not reaped it yet: the next round finds it.
    sleep 0.05
  done
}

# poolEnded PID STATUS: the job is out of the pool; a failure is counted and told.
poolEnded() {
  local name=${poolJobs[$1]}
  unset "poolJobs[$1]"
  [ "$2" -ne 0 ] || return 0
  poolFailed=$((poolFailed + 1))
  if declare -F poolFailedJob >/dev/null; then poolFailedJob "$name" "$2"; fi
}

poolWait() {
  while [ ${#poolJobs[@]} -gt 0 ]; do poolReap; done
}
