# shellcheck shell=bash
# Sourced by rig.sh: a command on a stage of its own, which it holds alone until it ends.

# freeStageTaken: holds the first stage no other command holds, if there is one (a lock on
# stageLock, until this script ends), and sets stage.
freeStageTaken() {
  local dir
  for dir in $(stages); do
    exec {stageLock}>"$dir/lock"
    if flock -n "$stageLock"; then
      stage=$dir
      return 0
    fi
    exec {stageLock}>&-
  done
  return 1
}

# takeStage: waits for a stage no other command holds, and holds it. The bound is a safety net
# far beyond any test's own time limit.
takeStage() {
  if [ -z "$(stages)" ]; then
    say "no stages in $state: start them first (rig.sh start)" >&2
    exit 1
  fi
  waitFor 3600 freeStageTaken && return 0
  say "no stage of $state came free within an hour" >&2
  exit 1
}

# runOnStage COMMAND...: runs COMMAND on a stage of its own. Nothing it started may be left
# holding the output: the test runner would count the test as running until that ends.
runOnStage() {
  local status=0
  takeStage
  # shellcheck disable=SC1091
  source "$stage/env"
  # This command's captures and web addresses are its own.
  rm -f "$stage"/captures/* "$stage/urls.log"
  "$@" {stageLock}>&- || status=$?
  nothingLeftBehind || [ $status -ne 0 ] || status=1
  # Which stage, for a failure that only one stage shows.
  [ $status -eq 0 ] || say "failed on stage $stage"
  return $status
}
