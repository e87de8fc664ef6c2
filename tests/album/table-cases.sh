# Sourced by the folder tables (rejects-bad-folders.sh, accepts-unusual-folders.sh): runs their
# cases by name, so that each case can be a test of its own and run beside the others.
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
