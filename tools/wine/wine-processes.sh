# shellcheck shell=bash
# Sourced by the scripts that run Wine: ending every process of a Wine prefix. The processes are
# found by the prefix in their environment, which every Wine program and the wineserver inherit,
# never by name; so programs whose wineserver is already gone are found too.
# shellcheck source=../shell/proc-stat.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/proc-stat.sh"
# shellcheck source=../shell/wait-for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/wait-for.sh"

# prefixProcesses PREFIX: the ids of the processes whose WINEPREFIX is PREFIX, but for this
# shell and its ancestors, which may have it in their environment as well. Every program a
# script starts after exporting WINEPREFIX has it too: start those that are not Wine's before.
prefixProcesses() {
  local prefix=$1 self=$BASHPID ourselves pid environ environs
  ourselves=" $$ $self $(ancestorsOf "$self" | tr '\n' ' ')"
  # A grep without the prefix in its environment, or it finds itself. No pipe: a shell forked
  # for one would be found too when this one was started with the prefix.
  environs=$(env -u WINEPREFIX grep -lzxF -- "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null) || true
  for environ in $environs; do
    pid=${environ#/proc/} pid=${pid%/environ}
    [[ $ourselves == *" $pid "* ]] || echo "$pid"
  done
}

# prefixEnded PREFIX: whether nothing runs in PREFIX any more; kills what still does.
prefixEnded() {
  local left
  left=$(prefixProcesses "$1")
  [ -n "$left" ] || return 0
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null || true
  return 1
}

describeProcess() { tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline" | cut -c1-200; }

# endPrefixProcesses PREFIX [SECONDS]: asks the prefix's wineserver to end its programs (it then
# writes the registry and ends itself), kills whatever runs in the prefix after that, for at most
# SECONDS (10), and checks that nothing does. Fails naming every survivor on stderr.
endPrefixProcesses() {
  local prefix=$1 left pid
  left=$(prefixProcesses "$prefix")
  [ -n "$left" ] || return 0
  WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
  # The kills' time starts now: on a busy machine the server's answer alone can take longer.
  waitFor "${2:-10}" prefixEnded "$prefix" && return 0
  # What survived the kills, named while it runs: those just killed may be gone by now.
  left=$(prefixProcesses "$prefix")
  [ -n "$left" ] || return 0
  echo "still running in the Wine prefix $prefix:" >&2
  for pid in $left; do echo "  $pid $(describeProcess "$pid")" >&2; done
  return 1
}
