#!/usr/bin/env bash
# dist.sh RELEASE_ENV DIST_DIR: what a listener downloads: the player, a short text, checksums.
set -euo pipefail
# shellcheck source=release.sh source-path=SCRIPTDIR
source "$(dirname "$0")/release.sh"
loadRelease "$1"
dist=$2
# Fresh files, but for this player's Debian package that make deb puts beside them; folders stay,
# so that Player Maker's page (make maker's dist/maker) is still served.
mkdir -p "$dist"
clearOtherReleases "$dist"
find "$dist" -mindepth 1 -maxdepth 1 ! -type d ! -name '*.deb' -delete
cp "$PLAYER_EXE" "$dist/$RELEASE_NAME.exe"
writeListenersText "$dist/README.txt"
(cd "$dist" && sha256sum "$RELEASE_NAME.exe" README.txt >SHA256SUMS)
echo "dist: $dist"
