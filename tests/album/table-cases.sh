# Sourced by the tables of cases (rejects-bad-folders.sh, accepts-unusual-folders.sh,
# make-command-line.sh): runs their cases by name, so that each case can be a test of its own and
# run beside the others, and counts and says how each went.
# runCases [NAME...]: runCase for each entry of cases whose name (the text before its first
# " @ ") is given, or for every entry when none is; a name no entry has is a failed case.
runCases() {
  local entry want found
  if [ $# -eq 0 ]; then
    for entry in "${cases[@]}"; do runCase "$entry"; done
    return
  fi
  for want in "$@"; do
    found=0
    for entry in "${cases[@]}"; do
      [ "${entry%% @ *}" = "$want" ] || continue
      runCase "$entry"
      found=1
    done
    [ $found -eq 1 ] || { echo "FAIL: no case named '$want'"; failed=$((failed + 1)); }
  done
}

# caseNames: the names of the cases, one a line.
caseNames() {
  local entry
  for entry in "${cases[@]}"; do printf '%s\n' "${entry%% @ *}"; done
}

# caseOutcome NAME LOG LINES [PROBLEM...]: the case passed where it has no problems; else it
# failed, said with its problems and its LOG, the last LINES lines of it (0: all).
caseOutcome() {
  local name=$1 log=$2 lines=$3
  shift 3
  if [ $# -eq 0 ]; then passed=$((passed + 1)); return; fi
  failed=$((failed + 1))
  echo "FAIL: $name: $*"
  if [ "$lines" -eq 0 ]; then sed 's/^/  | /' "$log"; else sed 's/^/  | /' "$log" | tail -n "$lines"; fi
}

# tableResult: "N passed, M failed", and a failure where any case failed.
tableResult() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
