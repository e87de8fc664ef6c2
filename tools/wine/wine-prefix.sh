# shellcheck shell=sh
# wine-prefix.sh: sourced (by sh and by bash) wherever a Wine prefix for the player is set up.

# winePrefixSettings PREFIX: exports the settings every Wine program of the player's runs in from
# then on: PREFIX, a 32-bit prefix of its own; no offer to install Mono or Gecko; no debug output.
winePrefixSettings() {
  export WINEARCH=win32 WINEPREFIX="$1" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
}

# startWinePrefix PREFIX LOG: those settings; the prefix made by wineboot where there is none yet
# (within 300 s, its words in LOG); and Wine's own fonts in it. Fails when wineboot does.
startWinePrefix() {
  winePrefixSettings "$1"
  if [ ! -d "$1" ]; then
    timeout 300 wineboot -i >"$2" 2>&1 </dev/null || return 1
  fi
  addWineFonts
}

# addWineFonts: puts Wine's own fonts (Marlett, which draws the title bar's buttons, Tahoma, the
# bitmap System font) into the prefix's C:\windows\Fonts, where every Wine looks. Debian's Wine 8
# looks for them only under "<its data folder>\../fonts", a name its own file lookup never
# resolves, so without this no prefix has them and the title bar shows the letters that stand
# for Marlett's glyphs ("0", "1", "r"). Links, so an updated Wine brings its fonts along; fonts
# already in the prefix stay, so it is safe on every start. Needs WINEPREFIX, after wineboot.
addWineFonts() (
  wineFonts=$(cd "$(dirname "$(command -v wine)")/../share/wine/fonts" 2>/dev/null && pwd -P) || exit 0
  prefixFonts=$WINEPREFIX/drive_c/windows/Fonts
  [ -d "$prefixFonts" ] || exit 0
  for font in "$wineFonts"/*; do
    [ -e "$prefixFonts/${font##*/}" ] || ln -s "$font" "$prefixFonts/"
  done
)

# windowsPath PATH: the Windows name of a Unix path. Not winepath: the first Wine program of a
# fresh prefix hands its descriptors to the whole Wine session, which the rig keeps for a program
# of its own.
windowsPath() { printf 'Z:%s\n' "$1" | tr / '\\'; }
