# shellcheck shell=bash
# Sourced by the scripts that run Wine: ending every process of a Wine prefix. The processes are
# found by the prefix in their environment, which every Wine program and the wineserver inherit,
# never by name; so programs whose wineserver is already gone are found too.

# prefixProcesses PREFIX: the ids of the processes whose WINEPREFIX is PREFIX, but for this
# shell and its ancestors, which may have it in their environment as well. Every program a
# script starts after exporting WINEPREFIX has it too: start those that are not Wine's before.
prefixProcesses() {
  local prefix=$1 ourselves=" $$ " pid=$BASHPID stat environ environs
  while [ "$pid" -gt 1 ]; do
    ourselves+="$pid "
    read -r stat <"/proc/$pid/stat" 2>/dev/null || break
    stat=${stat##*) }  # the name in brackets may hold spaces
    pid=${stat#* } pid=${pid%% *}
  done
  # A grep without the prefix in its environment, or it finds itself. No pipe: a shell forked
  # for one would be found too when this one was started with the prefix.
  environs=$(env -u WINEPREFIX grep -lzxF -- "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null) || true
  for environ in $environs; do
    pid=${environ#/proc/} pid=${pid%/environ}
    [[ $ourselves == *" $pid "* ]] || echo "$pid"
  done
}

describeProcess() { tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline" | cut -c1-200; }

# endPrefixProcesses PREFIX [SECONDS]: asks the prefix's wineserver to end its programs (it then
# writes the registry and ends itself), kills whatever runs in the prefix after that, for at most
# SECONDS (10), and checks that nothing does. Fails naming every survivor on stderr.
endPrefixProcesses() {
  local prefix=$1 left pid deadline
  left=$(prefixProcesses "$prefix")
  [ -n "$left" ] || return 0
  WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
  # The kills' time starts now: on a busy machine the server's answer alone can take longer.
  deadline=$((SECONDS + ${2:-10}))
  while left=$(prefixProcesses "$prefix") && [ -n "$left" ] && [ $SECONDS -lt $deadline ]; do
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
    sleep 0.1
  done
  [ -n "$left" ] || return 0
  echo "still running in the Wine prefix $prefix:" >&2
  for pid in $left; do echo "  $pid $(describeProcess "$pid")" >&2; done
  return 1
}
