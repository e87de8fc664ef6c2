# shellcheck shell=bash
# release.sh, sourced by the scripts beside it: the release's names (the build's release.env) and
# the pieces that make, install and package a release share. Names may hold any Unicode text,
# quotes and backslashes; each writer below escapes them for its format.
here=$(dirname "${BASH_SOURCE[0]}")
export LC_ALL=C.UTF-8   # lengths and character classes count characters, not bytes

releaseError() { echo "$(basename "$0"): $*" >&2; exit 1; }

# loadRelease RELEASE_ENV [names]: RELEASE_NAME, PLAYER_TITLE, BAND_NAME, ALBUM_TITLE, ALBUM_YEAR
# and PLAYER_EXE, and the words the texts say the release in (RELEASE_KIND, RELEASE_HEADING,
# RELEASE_SUBJECT, RELEASE_ABOUT, SONG_PICK, SONG_NEXT), checked; with "names", the player itself
# need not be there.
loadRelease() {
  local env=$1 var
  [ -f "$env" ] || releaseError "no $env: build the player first (make build)"
  # Some only the scripts that source this one read.
  # shellcheck disable=SC2034
  {
    RELEASE_NAME='' PLAYER_TITLE='' BAND_NAME='' ALBUM_TITLE='' ALBUM_YEAR='' PLAYER_EXE=''
    RELEASE_KIND='' RELEASE_HEADING='' RELEASE_SUBJECT='' RELEASE_ABOUT='' SONG_PICK='' SONG_NEXT=''
  }
  # shellcheck disable=SC1090
  source "$env"
  for var in RELEASE_NAME PLAYER_TITLE BAND_NAME ALBUM_TITLE ALBUM_YEAR PLAYER_EXE \
    RELEASE_KIND RELEASE_HEADING RELEASE_SUBJECT RELEASE_ABOUT SONG_PICK SONG_NEXT; do
    # An album need not give its year.
    [ -n "${!var}" ] || [ $var = ALBUM_YEAR ] || releaseError "$env: $var is empty"
    printf '%s' "${!var}" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || releaseError "$env: $var is not UTF-8 text"
    # A menu entry, a package's fields and a script's comment are one line each.
    [[ ${!var} != *[[:cntrl:]]* ]] || releaseError "$env: $var holds a line break or another control character"
  done
  # The name is a file name, a command and a Debian package's name at once.
  [[ $RELEASE_NAME =~ ^[a-z0-9][a-z0-9+.-]+$ ]] ||
    releaseError "$env: RELEASE_NAME '$RELEASE_NAME' must be lower-case letters, digits, '+', '-' and '.'"
  [[ $ALBUM_YEAR =~ ^([0-9]{4})?$ ]] || releaseError "$env: ALBUM_YEAR '$ALBUM_YEAR' is not a year"
  [ "${2:-}" = names ] || [ -f "$PLAYER_EXE" ] || releaseError "$env: no player at $PLAYER_EXE"
}

# debPackage: the Debian package's version in debVersion (DEB_VERSION, else the album's year, else
# 1.0, with revision 1) and its file's name in debFile, which make dist's text names too.
debPackage() {
  debVersion=${DEB_VERSION:-${ALBUM_YEAR:-1.0}-1}
  [[ $debVersion =~ ^[0-9][A-Za-z0-9.+~]*-[A-Za-z0-9.+~]+$ ]] || releaseError "DEB_VERSION '$debVersion' is not UPSTREAM-REVISION"
  debFile=${RELEASE_NAME}_${debVersion}_all.deb
}

# clearOtherReleases DIR: takes out of DIR what another player's make dist or make deb left
# there, so that DIR only ever holds the one release's files.
clearOtherReleases() {
  local dir=$1 file
  [ -d "$dir" ] || return 0
  for file in "$dir"/*.exe "$dir"/*.deb; do
    [ -e "$file" ] || continue
    case ${file##*/} in "$RELEASE_NAME.exe" | "${RELEASE_NAME}_"*_all.deb) continue ;; esac
    rm -f "$file"
    echo "$(basename "$0"): removed ${file##*/}, another player's" >&2
  done
  if [ -f "$dir/SHA256SUMS" ] && ! grep -q " $RELEASE_NAME\.exe\$" "$dir/SHA256SUMS"; then
    rm -f "$dir/SHA256SUMS" "$dir/README.txt"
  fi
}

# fill TEMPLATE [KEY VALUE]...: the template with each @KEY@ replaced by its VALUE; FORMAT:KEY
# escapes the value for FORMAT (shell, desktop, roff, mail), as tools/album/release-text.js does
# every name for the file it lands in.
fill() { node "$here/../album/release-text.js" fill "$@"; }
# escape FORMAT VALUE: VALUE escaped for FORMAT alone.
escape() { node "$here/../album/release-text.js" escape "$@"; }

# writeLauncher INSTALLED_EXE OUT: the command that runs the player at INSTALLED_EXE under Wine.
writeLauncher() {
  fill "$here/launcher.in" NAME "$RELEASE_NAME" shell:NAME_WORD "$RELEASE_NAME" \
    SUBJECT "$RELEASE_SUBJECT" shell:EXE_WORD "$1" >"$2"
}

# writeDesktop OUT: the menu entry, which runs the command and shows the icon of the same name.
writeDesktop() {
  fill "$here/player.desktop.in" NAME "$RELEASE_NAME" desktop:TITLE "$PLAYER_TITLE" \
    desktop:COMMENT "Play $RELEASE_SUBJECT" >"$1"
}

# writeListenersText OUT: the text a listener reads beside the player and its package.
writeListenersText() {
  local rule
  rule=$(printf '%*s' "${#RELEASE_HEADING}" '' | tr ' ' '=')
  debPackage
  fill "$here/LISTENERS.txt.in" HEADING "$RELEASE_HEADING" RULE "$rule" NAME "$RELEASE_NAME" \
    BAND "$BAND_NAME" KIND "$RELEASE_KIND" PICK "$SONG_PICK" NEXT "$SONG_NEXT" DEB "$debFile" >"$1"
}

# writeIcon OUT: the player's own icon (icon group 1022), taken out of the executable, at 256x256.
writeIcon() {
  local ico
  ico=$(mktemp)
  wrestool -x --type=14 --name=1022 "$PLAYER_EXE" >"$ico"
  icotool -x -w 256 -o "$1" "$ico"
  rm -f "$ico"
}
