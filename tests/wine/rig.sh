#!/usr/bin/env bash
# The Wine test rig: a few independent stages, so that tests can run side by side.
#   rig.sh start STATE_DIR WINDOWS_BIN [COUNT]  COUNT stages (default: one for each test make check
#                                               runs side by side, TEST_JOBS, else one per core; at most 8),
#                                               each a virtual display, a fresh 32-bit prefix whose
#                                               Wine session stays up, and sound to files
#   rig.sh run STATE_DIR PROGRAM [ARG...]       a Windows program on a free stage
#   rig.sh with STATE_DIR COMMAND [ARG...]      any command on a free stage, in its settings
#   rig.sh stop STATE_DIR                       ends every process of each stage, found by its
#                                               prefix, and the displays; fails naming survivors
# A command holds its stage alone until it ends, and then nothing it started may linger. The rig
# lives as long as the program that started it: once that has gone, a guard stops it.
# STATE_DIR/N/env holds stage N's settings.
# Its rooms, in rig/: the stages (stages.sh) and their settings (settings.sh), the template prefix
# they copy (template.sh), the guard (guard.sh), a command's stage (take.sh) and what it leaves
# behind (leftovers.sh).
set -euo pipefail

command=$1 state=$(realpath -m "$2"); shift 2
here=$(dirname "$(realpath "$0")")
say() { echo "rig: $*"; }
# Signals end the script as an exit does, so that its exit trap runs.
trap 'exit 130' INT
trap 'exit 143' TERM
# shellcheck source=../../tools/wine/virtual-display.sh
source "$here/../../tools/wine/virtual-display.sh"
# shellcheck source=../../tools/wine/wine-prefix.sh
source "$here/../../tools/wine/wine-prefix.sh"
# shellcheck source=../../tools/wine/wine-processes.sh
source "$here/../../tools/wine/wine-processes.sh"
# shellcheck source=../../tools/shell/wait-for.sh
source "$here/../../tools/shell/wait-for.sh"
# shellcheck source=rig/leftovers.sh
source "$here/rig/leftovers.sh"
# shellcheck source=rig/guard.sh
source "$here/rig/guard.sh"
# shellcheck source=rig/settings.sh
source "$here/rig/settings.sh"
# shellcheck source=rig/template.sh
source "$here/rig/template.sh"
# shellcheck source=rig/stages.sh
source "$here/rig/stages.sh"
# shellcheck source=rig/take.sh
source "$here/rig/take.sh"

case $command in
  start) startRig "$@" && nothingLeftBehind ;;
  stop) stopRig ;;
  run) runOnStage wine "$@" ;;
  with) runOnStage "$@" ;;
  *) echo "usage: rig.sh start|run|with|stop STATE_DIR ..." >&2; exit 2 ;;
esac
