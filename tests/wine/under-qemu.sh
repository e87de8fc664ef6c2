#!/usr/bin/env bash
# under-qemu.sh: tools/wine/under-qemu.sh runs a command's 32-bit programs through QEMU and
# passes its exit status on, and leaves the rest of the machine as it was. Skipped (77) where no
# QEMU to use is installed, or where this kernel gives a user namespace no binfmt_misc of its own.
set -uo pipefail
tools=$(dirname "$(realpath "$0")")/../../tools
# shellcheck source=../../tools/wine/qemu.sh
source "$tools/wine/qemu.sh"
qemuUsable || { echo "skipped: no QEMU 8 or later (tools/install-deps.sh --qemu)"; exit 77; }
if ! why=$("$tools/wine/under-qemu.sh" true 2>&1); then echo "skipped: $why"; exit 77; fi
fail() { echo "FAILED: $*"; exit 1; }
# QEMU_STRACE makes the emulator list a program's system calls; a program the kernel runs
# itself ignores it.
traced() { QEMU_STRACE=1 "$@" /usr/lib/wine/wine --version 2>&1 >/dev/null | grep -c 'write(1,'; }

[ "$(traced "$tools/wine/under-qemu.sh")" -gt 0 ] || fail "Wine's 32-bit loader did not run through QEMU"
echo "ok: Wine's 32-bit loader ran through QEMU"
version=$("$tools/wine/under-qemu.sh" /usr/lib/wine/wine --version) || fail "Wine did not run"
[[ $version == wine-* ]] || fail "Wine said '$version'"
echo "ok: it said $version"
"$tools/wine/under-qemu.sh" bash -c 'exit 3'
[ $? -eq 3 ] || fail "the command's exit status was not passed on"
echo "ok: the command's exit status is passed on"
# Outside, as before: natively, where the kernel runs 32-bit code itself.
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  [ "$(traced env)" -eq 0 ] || fail "32-bit programs run through QEMU outside it too"
  echo "ok: outside, 32-bit programs still run natively"
fi
