# shellcheck shell=bash
# Sourced by the scripts that make items again only when what they are made from has changed:
# beside each item DIR/NAME, its stamp DIR/.stamps/NAME.sha256 holds the hash of what it was
# made from.
#
#   stampFresh DIR NAME HASH   whether DIR/NAME is there and was made from what HASH stands for
#   stampForget DIR NAME       before NAME is made again: one cut short leaves no stamp behind
#   stampWrite DIR NAME HASH   once NAME is in place, never before
stampFresh() {
  local old=''
  [ -f "$1/$2" ] && [ -f "$1/.stamps/$2.sha256" ] && read -r old <"$1/.stamps/$2.sha256" && [ "$old" = "$3" ]
}
stampForget() { rm -f "$1/.stamps/$2.sha256"; }
stampWrite() { mkdir -p "$1/.stamps" && printf '%s\n' "$3" >"$1/.stamps/$2.sha256"; }
