# Sourced by the scripts that need a screen when there may be none.
#
# startVirtualDisplay SIZE LOG: starts Xvfb on a display number it picks itself (so runs side by
# side never take the same one), waits until it answers, and exports DISPLAY. Sets
# virtualDisplayPid. Fails with the server's own words when no display comes up within 30 s.
startVirtualDisplay() {
  local size=$1 log=$2 numberFile deadline=$((SECONDS + 30))
  numberFile=$(mktemp)
  # -noreset: otherwise the server resets when its last client leaves, and re-centres the
  # pointer over wherever a window is.
  Xvfb -displayfd 3 -screen 0 "$size" -noreset -nolisten tcp 3>"$numberFile" >"$log" 2>&1 &
  virtualDisplayPid=$!
  until [ -s "$numberFile" ]; do
    if ! kill -0 "$virtualDisplayPid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      kill "$virtualDisplayPid" 2>/dev/null || true
      rm -f "$numberFile"
      echo "no virtual display came up; Xvfb said:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=:$(head -n 1 "$numberFile")
  rm -f "$numberFile"
}
