# shellcheck shell=bash
# Sourced by rig.sh: the guard, which keeps the rig from outliving the program that started it.

# startGuard: a watcher, in a session of its own, that stops the rig once the program that
# started it (ctest) has gone however it ended, interrupted included, since the stop fixture
# then never runs. It holds none of our output.
startGuard() {
  local starter=$PPID
  # shellcheck disable=SC2016 # expanded by the guard's own shell
  setsid bash -c 'tail --pid="$1" -f /dev/null; exec "$2" stop "$3"' guard "$starter" "$here/rig.sh" "$state" \
    </dev/null >"$state/guard.log" 2>&1 &
  echo $! >"$state/guard.pid"
}

# stopGuard: ends the guard, unless this is the guard's own stop.
stopGuard() {
  if [ -f "$state/guard.pid" ] && [ "$(cat "$state/guard.pid")" != $$ ]; then
    kill -- "-$(cat "$state/guard.pid")" 2>/dev/null || true
  fi
  rm -f "$state/guard.pid"
}
