#!/usr/bin/env bash
# unusual-names.sh FIXTURE_ENV PLAYER_EXE: names with quotes, backslashes, accents and shell
# syntax come out unchanged in the menu entry, the command, the listeners' text and the package,
# each of which stays valid; names no format can hold are refused with a message.
set -euo pipefail
fixture=$(realpath "$1") exe=$(realpath "$2")
tools=$(dirname "$0")/../../tools/dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0 passed=0
check() { if "$@"; then echo "ok: ${*: -1}"; passed=$((passed + 1)); else echo "FAILED: $*"; failures=$((failures + 1)); fi; }

release=$work/release.env
{ cat "$fixture"; printf "PLAYER_EXE='%s'\n" "$exe"; } >"$release"
# shellcheck disable=SC1090
source "$release"
name=$RELEASE_NAME

# Installed under a prefix that itself needs quoting.
prefix="/opt/it's \"odd\" \\ é"
"$tools/install.sh" "$release" "$prefix" "$work/root" >/dev/null
entry=$work/root$prefix/share/applications/$name.desktop
launcher=$work/root$prefix/bin/$name
check desktop-file-validate "$entry"
# The values as a desktop entry reader sees them, escapes undone.
desktopValue() {
  sed -n "s/^$1=//p" "$entry" | perl -pe 's/\\(.)/{s => " ", n => "\n", t => "\t", r => "\r", "\\" => "\\"}->{$1}/ge'
}
check test "$(desktopValue Name)" = "$PLAYER_TITLE"
check test "$(desktopValue Comment)" = "Play $BAND_NAME's $ALBUM_TITLE"
check test "$(desktopValue Exec)" = "$name"
check sh -n "$launcher"

# The command hands Wine the player's installed path and the user's prefix, byte for byte.
mkdir -p "$work/wine" "$work/loaders" "$work/home"
cat >"$work/wine/wineboot" <<'STUB'
#!/bin/sh
mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/system.reg"
STUB
cat >"$work/wine/wine" <<'STUB'
#!/bin/sh
printf '%s\n' "$WINEPREFIX" "$@" >"$XDG_DATA_HOME/wine.args"
STUB
printf '#!/bin/sh\n' >"$work/loaders/wine"
chmod +x "$work/wine/"* "$work/loaders/wine"
env -i HOME="$work/home" XDG_DATA_HOME="$work/home" PATH="$work/wine:/usr/bin:/bin" \
  WINE_LOADER_DIR="$work/loaders" /bin/sh "$launcher" 2>/dev/null
check test "$(cat "$work/home/wine.args")" = "$(printf '%s\n' "$work/home/$name/prefix" "$prefix/share/$name/$name.exe")"

# The listeners' text: the heading underlined to its length in characters.
"$tools/dist.sh" "$release" "$work/dist" >/dev/null
heading="$PLAYER_TITLE $ALBUM_TITLE"
check test "$(head -n 2 "$work/dist/README.txt")" = "$heading"$'\n'"$(printf '%*s' "${#heading}" '' | tr ' ' =)"
check grep -qF "$name.exe is $BAND_NAME's five-song EP" "$work/dist/README.txt"
check test -f "$work/dist/$name.exe"

# The package: its fields, manual page and menu entry pass lintian without an error.
"$tools/deb.sh" "$release" "$work/deb" >/dev/null
deb=$work/deb/${name}_1999-1_all.deb
# A field's leading blank is no part of its value.
check grep -qF "${BAND_NAME# }'s $ALBUM_TITLE in one program" <(dpkg-deb -f "$deb" Description)
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
check test "$(grep -c '^E:' "$work/lintian")" = 0
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/man/man1/$name.1.gz" | gunzip >"$work/page.1"
check test -z "$(man --warnings -l "$work/page.1" 2>&1 >/dev/null)"
check grep -qF "play $BAND_NAME's $ALBUM_TITLE" <(MANWIDTH=1000 man -l "$work/page.1" 2>/dev/null | sed 's/‐/-/g')

# Names that cannot be written safely are refused before anything is made.
refused() {  # refused VARIABLE VALUE MESSAGE
  { grep -v "^$1=" "$release"; printf '%s=%s\n' "$1" "$2"; } >"$work/bad.env"
  if "$tools/dist.sh" "$work/bad.env" "$work/bad" >"$work/bad.out" 2>&1; then
    echo "FAILED: $1=$2 accepted"; return 1
  fi
  grep -qF "$3" "$work/bad.out" && [ ! -e "$work/bad" ] && echo "refused: $1=$2"
}
check refused BAND_NAME "\$'two\nlines'" "BAND_NAME holds a line break"
check refused PLAYER_TITLE "\$'tab\there'" "PLAYER_TITLE holds a line break or another control character"
check refused RELEASE_NAME "'Two Words'" "RELEASE_NAME 'Two Words' must be"
check refused RELEASE_NAME "'../escape'" "RELEASE_NAME '../escape' must be"
check refused ALBUM_YEAR "'MMXXVI'" "ALBUM_YEAR 'MMXXVI' is not a year"
check refused ALBUM_TITLE "''" "ALBUM_TITLE is empty"
check refused BAND_NAME "\$'caf\\xe9'" "BAND_NAME is not UTF-8 text"
echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
