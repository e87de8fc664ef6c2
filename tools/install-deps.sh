#!/usr/bin/env bash
# Installs every system package that building, running and testing the player needs, from
# Debian's own archive only, and makes sure this machine can run 32-bit programs. Quick when
# everything is already in place.
set -euo pipefail

packages=(
  cmake make g++ googletest pkg-config clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32:i386 wine64 fonts-wine
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  xvfb xdotool x11-utils imagemagick
  lame sox mpg123 icoutils ffmpeg lintian desktop-file-utils diffoscope-minimal
  fluidsynth fluid-soundfont-gm abcmidi
  fonts-dejavu-core fonts-dejavu-extra fonts-bebas-neue
  nodejs chromium firefox-esr webkit2gtk-driver
)
# Some kernels run no 32-bit code (ia32 emulation off, as in some virtual machines). There the
# 32-bit Wine runs through QEMU's user-mode emulator (tools/wine/qemu.sh). --qemu installs the
# emulator where the kernel needs none, for tools/wine/under-qemu.sh.
# shellcheck source=wine/qemu.sh
source "$(dirname "$0")/wine/qemu.sh"
withQemu=
[ "${1:-}" != --qemu ] || withQemu=1

say() { echo "install-deps: $*"; }
needRoot() {
  if [ "$(id -u)" -ne 0 ]; then
    say "$1; run 'make deps' (or this script) as root" >&2
    exit 1
  fi
}

aptUpdated=
aptInstall() {
  export DEBIAN_FRONTEND=noninteractive
  [ -n "$aptUpdated" ] || { apt-get update -qq; aptUpdated=1; }
  apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# One query for all: a query per package took most of a second, paid by every make target.
declare -A installed=()
while read -r name arch status; do
  [ "$status" != "install ok installed" ] || installed[$name]=1 installed[$name:$arch]=1
done < <(dpkg-query -W -f='${Package} ${Architecture} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do [ -n "${installed[$p]:-}" ] || missing+=("$p"); done
# Debian's npm; a Node.js from elsewhere brings its own, which Debian's would conflict with.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  needRoot "missing packages: ${missing[*]}"
  say "installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  aptInstall "${missing[@]}"
fi

installQemu() {
  qemuUsable && return 0
  needRoot "$1"
  say "installing $qemuPackage from $qemuSuite"
  local source=/etc/apt/sources.list.d/$qemuSuite.sources
  if [ ! -f "$source" ]; then
    printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$qemuSuite" >"$source"
    aptUpdated=
  fi
  aptInstall -t "$qemuSuite" "$qemuPackage"
}

# Can this kernel run a 32-bit program? Wine's own 32-bit loader is the one that matters.
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  [ -z "$withQemu" ] || installQemu "QEMU's emulator is missing"
  exit 0
fi
installQemu "this kernel runs no 32-bit programs and QEMU's emulator must be set up"

# Hand 32-bit ELF programs to the emulator. The registration lasts until the machine restarts.
binfmt=/proc/sys/fs/binfmt_misc
[ -e $binfmt/register ] || mount -t binfmt_misc binfmt_misc $binfmt
say "running 32-bit programs through $(/usr/bin/qemu-i386 --version | head -n 1)"
registerQemu $binfmt
/usr/lib/wine/wine --version >/dev/null
