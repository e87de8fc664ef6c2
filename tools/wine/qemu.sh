# shellcheck shell=bash
# Sourced where 32-bit programs are handed to QEMU's user-mode emulator: by install-deps.sh on a
# kernel that runs no 32-bit code, and by under-qemu.sh, which runs a command that way on one that
# does. The emulator in bookworm itself needs a minute of start-up per process, the one from
# bookworm-backports about a second.
qemuSuite=bookworm-backports
qemuPackage=qemu-user-static

# Whether the installed emulator is one that fast.
qemuUsable() { /usr/bin/qemu-i386 --version 2>/dev/null | grep -qE 'version ([89]|[1-9][0-9])\.'; }

# registerQemu BINFMT: hands 32-bit x86 programs to the emulator in the binfmt_misc mounted at
# BINFMT. F: the kernel opens the emulator now, so it serves in every mount namespace.
registerQemu() {
  [ ! -e "$1/qemu-i386" ] || echo -1 >"$1/qemu-i386"
  echo ':qemu-i386:M::\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' \
    >"$1/register"
}
