#!/usr/bin/env bash
# player.sh make BUILD_DIR: a band's player from the folder $ALBUM: its files converted
#   (tools/convert/prepare-album.js), then written into a copy of the once-built player
#   (tools/album/write-player.js) as BUILD_DIR/players/<release-name>.exe, with its names beside
#   it in <release-name>.env; remembered as the last player made.
# player.sh release BUILD_DIR: prints the release.env of the player to act on: $ALBUM's when it
#   is set (made first), else the last player made, else the EP's (built first); and says on
#   stderr which player that is, by its title, its file and the folder it was made from.
# player.sh template BUILD_DIR: builds the player template and the album tools alone, and prints
#   the template's path (for a benchmark that times the rest).
# SOCIAL_PAGE and PLAYER_PAGE, when set, replace album.conf's addresses for this one player.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
die() { echo "player: $*" >&2; exit 1; }
[ $# -eq 2 ] || die "usage: $0 make|release|template BUILD_DIR"
action=$1
mkdir -p "$2/players"
build=$(cd "$2" && pwd)
players=$build/players
jobs=${JOBS:-$(nproc)}

# The player template, compiled once whatever album is written into it later, and the album
# tools' packages; nothing else of the build.
template() {
  local windows=$build/windows log=$build/players/.template.log
  : >"$log"
  {
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" --target albumTools windows-configure -j"$jobs"
    cmake --build "$windows" --target player-template -j"$jobs"
  } >"$log" 2>&1 || { cat "$log" >&2; die "the player template did not build (above)"; }
  echo "$windows/player-template.exe"
}

# albumFolder NAME: the album folder NAME names, as an absolute path. A name that starts with a
# dash is a folder's name too, never an option of cd ('-' its last folder).
albumFolder() {
  local path=$1
  [[ $path == /* ]] || path=./$path
  [ -e "$path" ] || die "there is no folder '$1' (a relative path starts from $PWD): give the band's folder as ALBUM=/path/to/folder"
  [ -d "$path" ] || die "'$1' is a file, not a folder: give the folder that holds the band's files, as ALBUM=/path/to/folder"
  (cd "$path" && pwd)
}

makePlayer() {
  [ -n "${ALBUM:-}" ] || die "which folder? make player ALBUM=/path/to/folder"
  local src key prepared name exe env stamp hash tpl
  src=$(albumFolder "$ALBUM")
  # Named after the folder's path, so that switching folders never reuses another's results;
  # the conversions themselves are kept by what they were made from, for any folder to reuse.
  key=$(printf '%s' "$src" | md5sum | cut -c1-8)
  prepared=$build/albums/band-$key
  export ALBUM_CONVERSIONS=${ALBUM_CONVERSIONS:-$build/albums/.conversions}
  # The template's build, which is only a check once it is built, beside the conversion; in a
  # process group of its own, so that a folder that fails, or an interruption, ends the build
  # with it rather than waiting for it.
  set -m
  template >"$players/.template.path" &
  local templateJob=$!
  set +m
  trap "kill -TERM -- -$templateJob 2>/dev/null || true" EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  "$here/../convert/prepare-album.js" "$src" "$prepared" >&2 || exit 1
  wait $templateJob || exit 1
  trap - EXIT INT TERM
  tpl=$(cat "$players/.template.path")
  name=$(node -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).release.name)' "$prepared/album.json")
  [[ $name =~ ^[a-z0-9][a-z0-9+.-]+$ ]] || die "$prepared/album.json: release name '$name'"
  exe=$players/$name.exe env=$players/$name.env stamp=$players/$name.written
  # The same album into the same template gives the same player: not written again.
  hash=$(cat "$tpl" "$prepared/album.json" "$prepared"/.stamps/*.sha256 | sha256sum)
  if [ ! -f "$exe" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$hash" ]; then
    rm -f "$stamp"
    node "$here/../album/write-player.js" "$tpl" "$prepared" "$exe" >&2
    echo "$hash" >"$stamp"
  fi
  node "$here/../album/release-text.js" env "$prepared/album.json" "$exe" "$env"
  printf '%s' "$src" >"$players/$name.from"
  echo "$name" >"$players/last"
  echo "player: $exe" >&2
  echo "$env"
}

# announce ENV WHICH: says which player the step after this one acts on, so that it never acts
# on another band's without a word (after a make player that failed, say).
announce() {
  local env=$1 which=$2 title exe from="the EP's album (album/)"
  [ -f "$env" ] || return 0  # the step itself says that there is none
  title=$(. "$env" && printf '%s' "$PLAYER_TITLE")
  exe=$(. "$env" && printf '%s' "$PLAYER_EXE")
  # The folder's name as a shell word: it may hold a line break.
  [ ! -f "${exe%.exe}.from" ] || from=$(printf '%q' "$(cat "${exe%.exe}.from")")
  echo "player: acting on $which, $title: $exe, made from $from" >&2
}

case $action in
  make) makePlayer >/dev/null ;;
  template) template ;;
  release)
    if [ -n "${ALBUM:-}" ]; then
      env=$(makePlayer)
      announce "$env" "ALBUM's player"
    elif [ -f "$players/last" ]; then
      env=$players/$(cat "$players/last").env
      announce "$env" "the last player make player made (ALBUM=folder for another)"
    else
      cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
      cmake --build "$build" -j"$jobs" >&2
      env=$build/release.env
      announce "$env" "the EP's player (make player ALBUM=folder for a band's)"
    fi
    echo "$env" ;;
  *) die "usage: $0 make|release|template BUILD_DIR" ;;
esac
