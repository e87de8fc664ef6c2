#!/usr/bin/env bash
# make-command-line.sh SOURCE_DIR BUILD_DIR GOOD_FOLDER [NAME...]: the real make, given what a
# person types on its command line: folder names, addresses and numbers that hold make's and the
# shell's own syntax ($(shell …), backticks, $$, a leading dash). Each is taken as written: a
# folder becomes its player or is refused in words that say how to mend it, and nothing the names
# hold ever runs. make runs from a folder of its own (its tools/ the checkout's), so that a
# relative ALBUM names a folder there; BUILD_DIR is the build, whose template is only checked.
# The last player made is left as it was.
# NAME: the cases to run (default all); make-command-line.sh --names lists them, one a line.
# Prints each failed case, then "N passed, M failed"; exits non-zero if any case failed.
set -euo pipefail

# name @ set-up, run in the case's folder: copies of the band's folder (band NAME), and args, the
#        arguments of make after its target (player unless target is set)
#      @ a check, run after make in the case's folder: $status, $log, field KEY (the player's
#        album.json)
# shellcheck disable=SC2016
cases=(
  'a folder named with $(shell …), backticks and $$ becomes a player, and nothing runs @ band "band \$(shell touch made-by-make) \`touch made-by-shell\` \$\$HOME \$(touch made-by-subshell)"
     args=(ALBUM="$PWD/band \$(shell touch made-by-make) \`touch made-by-shell\` \$\$HOME \$(touch made-by-subshell)"
       SOCIAL_PAGE="https://social.example.org/\$\$x" PLAYER_PAGE="http://player.example.com/\$(HOME)")
     @ [ $status -eq 0 ] && [ "$(cat "$build/players/$(cat "$build/players/last").from")" = "$PWD/band \$(shell touch made-by-make) \`touch made-by-shell\` \$\$HOME \$(touch made-by-subshell)" ] &&
       [ "$(field socialPage)" = "https://social.example.org/\$\$x" ] && [ "$(field playerPage)" = "http://player.example.com/\$(HOME)" ]'
  'a folder named with $(shell …) given through the environment is taken as written too @ band "band \$(shell touch made-by-make)"
     export ALBUM="$PWD/band \$(shell touch made-by-make)"
     @ [ $status -eq 0 ] && [ "$(cat "$build/players/$(cat "$build/players/last").from")" = "$PWD/band \$(shell touch made-by-make)" ]'
  'an address with $(shell …) is refused as written, and nothing runs @ band band; args=(ALBUM="$PWD/band" SOCIAL_PAGE="https://social.example.org/\$(shell touch made-by-make)")
     @ [ $status -ne 0 ] && grep -qF "SOCIAL_PAGE: '"'"'https://social.example.org/\$(shell touch made-by-make)'"'"' is not a web address" "$log"'
  'ALBUM=-rf, a folder of that name, becomes its player @ band -rf; args=(ALBUM=-rf)
     @ [ $status -eq 0 ] && [ "$(cat "$build/players/$(cat "$build/players/last").from")" = "$PWD/-rf" ]'
  'ALBUM=--help with no such folder says so, and how to name one @ args=(ALBUM=--help)
     @ [ $status -ne 0 ] && grep -qF "player: there is no folder '"'"'--help'"'"' (a relative path starts from $PWD): give the band'"'"'s folder as ALBUM=/path/to/folder" "$log"'
  'ALBUM=- is the folder -, never the last one cd was in @ export OLDPWD=$source; args=(ALBUM=-)
     @ [ $status -ne 0 ] && grep -qF "player: there is no folder '"'"'-'"'"'" "$log" && ! grep -q prepare-album "$log"'
  'ALBUM naming a file says it is no folder @ touch notes.txt; args=(ALBUM=notes.txt)
     @ [ $status -ne 0 ] && grep -qF "player: '"'"'notes.txt'"'"' is a file, not a folder: give the folder that holds the band'"'"'s files" "$log"'
  'JOBS with $(shell …) is refused, and nothing runs @ band band; args=(ALBUM="$PWD/band" JOBS="\$(shell touch made-by-make)")
     @ [ $status -ne 0 ] && grep -qF "JOBS='"'"'\$(shell touch made-by-make)'"'"' is not a number: give digits only, as in JOBS=4" "$log"'
  'make clean with a BUILD named with $(shell …) removes that folder alone @ mkdir -p "x \$(shell touch made-by-make)/inside" x; target=clean; args=(BUILD="x \$(shell touch made-by-make)")
     @ [ $status -eq 0 ] && [ ! -e "x \$(shell touch made-by-make)" ] && [ -d x ]'
)

# shellcheck source=tests/album/table-cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/table-cases.sh"
if [ "${1:-}" = --names ]; then caseNames; exit 0; fi
[ $# -ge 3 ] || { echo "usage: $0 SOURCE_DIR BUILD_DIR GOOD_FOLDER [NAME...] | --names" >&2; exit 2; }
source=$(cd "$1" && pwd) build=$(cd "$2" && pwd) good=$3
shift 3
work=$(mktemp -d)
players=$build/players
mkdir -p "$players"
last=$(cat "$players/last" 2>/dev/null || true)
before=$(ls -A "$players")
restore() {
  if [ -n "$last" ]; then echo "$last" >"$players/last"; else rm -f "$players/last"; fi
  # The players and prepared albums the cases made, and nothing else.
  local made
  while IFS= read -r made; do rm -f "$players/$made"; done < <(comm -13 <(echo "$before") <(ls -A "$players"))
  rm -rf "$work"
}
trap restore EXIT

field() {  # KEY: the last player's album.json's value at KEY
  local name from key
  name=$(cat "$players/last") from=$(cat "$players/$name.from")
  key=$(printf '%s' "$from" | md5sum | cut -c1-8)
  node -e 'process.stdout.write(String(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"))[process.argv[2]]))' \
    "$build/albums/band-$key/album.json" "$1"
}
band() { cp -r -- "$good" "$1"; }  # NAME: a copy of the band's folder

passed=0 failed=0
runCase() {  # ENTRY
  local entry=$1 name rest setUp check status log=$work/log problems=() target=player args=() ran
  name=${entry%% @ *} rest=${entry#* @ }
  setUp=${rest%% @ *} check=${rest#* @ }
  rm -rf "$work/case"
  mkdir -p "$work/case"
  ln -s "$source/tools" "$work/case/tools"
  status=0
  # shellcheck disable=SC2034 # the checks read status
  (
    cd "$work/case"
    eval "$setUp"
    make -f "$source/Makefile" "$target" BUILD="$build" "${args[@]}"
  ) >"$log" 2>&1 || status=$?
  (cd "$work/case" && eval "$check") || problems+=("check failed: $check")
  ran=$(find "$work/case" "$source" -name 'made-by-*' -print 2>/dev/null || true)
  [ -z "$ran" ] || problems+=("a name ran as code: $ran")
  # The prepared album of each folder the case made (make player names it by the folder's path),
  # which no later run asks for.
  local folder
  while IFS= read -r -d '' folder; do
    rm -rf "$build/albums/band-$(printf '%s' "$folder" | md5sum | cut -c1-8)"
  done < <(find "$work/case" -mindepth 1 -maxdepth 1 -type d -print0)
  caseOutcome "$name" "$log" 20 "${problems[@]}"
}

runCases "$@"
tableResult
