#!/usr/bin/env bash
# under-qemu.sh COMMAND [ARG...]: runs COMMAND as on a machine whose kernel runs no 32-bit code:
# every 32-bit program it starts, Wine's among them, goes through QEMU's user-mode emulator. It
# runs in a user namespace with a binfmt_misc of its own (Linux 6.7 and later), so the rest of
# the machine still runs them natively. `make check-qemu` runs the tests so.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=qemu.sh
source "$here/qemu.sh"
if ! qemuUsable; then
  echo "under-qemu: no QEMU 8 or later; run 'tools/install-deps.sh --qemu' as root" >&2
  exit 1
fi
# shellcheck disable=SC2016 # expanded by the namespace's own shell
exec unshare --user --map-root-user --mount --fork bash -c '
  set -eu
  source "$1/qemu.sh"
  shift
  binfmt=/proc/sys/fs/binfmt_misc
  if ! mount -t binfmt_misc binfmt_misc $binfmt 2>/dev/null; then
    echo "under-qemu: this kernel gives a user namespace no binfmt_misc of its own (Linux 6.7 and later do)" >&2
    exit 1
  fi
  registerQemu $binfmt
  exec "$@"' under-qemu "$here" "$@"
