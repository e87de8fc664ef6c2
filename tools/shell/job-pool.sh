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

# poolReap: waits until one of the pool's jobs ends.
poolReap() {
  local pid status=0 name
  wait -n -p pid "${!poolJobs[@]}" || status=$?
  name=${poolJobs[$pid]}
  unset "poolJobs[$pid]"
  [ "$status" -ne 0 ] || return 0
  poolFailed=$((poolFailed + 1))
  if declare -F poolFailedJob >/dev/null; then poolFailedJob "$name" "$status"; fi
}

poolWait() {
  while [ ${#poolJobs[@]} -gt 0 ]; do poolReap; done
}
