#!/usr/bin/env bash
# dist.sh PLAYER_EXE DIST_DIR: what a listener downloads: the player, a short text, checksums.
set -euo pipefail
exe=$1 dist=$2
here=$(dirname "$0")
rm -rf "$dist"
mkdir -p "$dist"
cp "$exe" "$dist/velmora-player.exe"
cp "$here/LISTENERS.txt" "$dist/README.txt"
(cd "$dist" && sha256sum velmora-player.exe README.txt >SHA256SUMS)
echo "dist: $dist"
