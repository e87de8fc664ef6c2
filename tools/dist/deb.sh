#!/usr/bin/env bash
# deb.sh RELEASE_ENV OUT_DIR: a Debian package for listeners in OUT_DIR: the player, the command
# that runs it under Wine, the menu entry with its icon, and a short document. DEB_VERSION and
# DEB_MAINTAINER ("Name <address>") override the package's version and maintainer.
set -euo pipefail
# shellcheck source=release.sh source-path=SCRIPTDIR
source "$(dirname "$0")/release.sh"
loadRelease "$1"
out=$2
name=$RELEASE_NAME
debPackage
# The band's name as the name of an e-mail address: quoted where a comma, bracket or quote in
# it would otherwise split or end the address.
maintainer=${DEB_MAINTAINER:-"$(escape mail "$BAND_NAME") <$name@example.org>"}
[[ $maintainer != *[[:cntrl:]]* ]] || releaseError "DEB_MAINTAINER holds a line break"
# Every date in the package is the last commit's, so that every build of a commit gives the same
# package, whenever and wherever the player was written.
# shellcheck source=../shell/source-date.sh source-path=SCRIPTDIR
source "$here/../shell/source-date.sh"
epoch=$(sourceDateEpoch)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
doc=$root/usr/share/doc/$name
mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/$name" "$root/usr/share/applications" \
  "$root/usr/share/icons/hicolor/256x256/apps" "$doc" "$root/usr/share/man/man1" \
  "$root/usr/share/lintian/overrides"

install -m 644 "$PLAYER_EXE" "$root/usr/share/$name/$name.exe"
install -m 644 "$here/../wine/wine-prefix.sh" "$root/usr/share/$name/wine-prefix.sh"
writeLauncher "/usr/share/$name/$name.exe" "$root/usr/bin/$name"
writeDesktop "$root/usr/share/applications/$name.desktop"
writeIcon "$root/usr/share/icons/hicolor/256x256/apps/$name.png"

fields=(NAME "$name" TITLE "$PLAYER_TITLE" BAND "$BAND_NAME" ALBUM "$ALBUM_TITLE" YEAR "$ALBUM_YEAR"
  HEADING "$RELEASE_HEADING" SUBJECT "$RELEASE_SUBJECT" ABOUT "$RELEASE_ABOUT" PICK "$SONG_PICK" NEXT "$SONG_NEXT"
  HOLDER "${ALBUM_YEAR:+$ALBUM_YEAR }$BAND_NAME"
  VERSION "$debVersion" MAINTAINER "$maintainer" DATE "$(date -u -R -d "@$epoch")" DEB "$debFile")
fill "$here/deb/README.in" "${fields[@]}" >"$doc/README"
fill "$here/deb/copyright.in" "${fields[@]}" >"$doc/copyright"
fill "$here/deb/changelog.in" "${fields[@]}" \
  block:ENTRY "$(echo "$RELEASE_SUBJECT, packaged for listeners." | fmt -w 74 | sed '1s/^ */  * /; 2,$s/^/    /')" | gzip -9n >"$doc/changelog.Debian.gz"
fill "$here/deb/manpage.in" roff:NAME "$name" roff:TITLE "$PLAYER_TITLE" roff:ALBUM "$ALBUM_TITLE" \
  roff:SUBJECT "$RELEASE_SUBJECT" roff:ABOUT "$RELEASE_ABOUT" roff:PICK "$SONG_PICK" roff:NEXT "$SONG_NEXT" YEAR "$ALBUM_YEAR" |
  gzip -9n >"$root/usr/share/man/man1/$name.1.gz"
fill "$here/deb/lintian-overrides.in" NAME "$name" >"$root/usr/share/lintian/overrides/$name"

find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/$name"
# As dpkg-gencontrol counts it: each file's KiB, rounded up, and one for each folder; not du's
# blocks, which differ from one file system to another.
size=$(find "$root" -mindepth 1 -path "$root/DEBIAN" -prune -o -printf '%y %s\n' |
  awk '{ kib += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print kib }')
fill "$here/deb/control.in" "${fields[@]}" SIZE "$size" \
  block:DESCRIPTION "$(fill "$here/deb/description.in" "${fields[@]}" | fmt -w 78 | sed 's/^$/./; s/^/ /')" \
  >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)
chmod 644 "$root/DEBIAN/md5sums"
find "$root" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
clearOtherReleases "$out"
deb=$out/$debFile
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "deb: $deb"
