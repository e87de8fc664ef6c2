# shellcheck shell=bash
# Sourced by rig.sh: the template prefix every stage copies, and the cache that keeps it.

# One prefix made with wineboot, which every stage copies: making it is most of a stage's cost.
# It comes out the same from the same Wine and the same steps, so it is kept for later runs
# (under STATE_DIR's parent, named by a hash of both): each run's stages are still fresh copies
# that no program has run in. Sets templatePrefix.
templateKey() {
  { wine --version; echo "$1"; declare -f makeTemplatePrefix urlLoggerCommand startWinePrefix winePrefixSettings addWineFonts; } |
    sha256sum | cut -c1-16
}
makeTemplatePrefix() {
  local windowsBin=$1 template=$state/template kept key
  kept=$(dirname "$state")/wine-templates key=$(templateKey "$windowsBin")
  templatePrefix=$kept/$key
  if [ -d "$templatePrefix" ]; then
    say "a fresh 32-bit Wine prefix, copied from the one made for this Wine"
    return 0
  fi
  mkdir -p "$template"
  (
    say "making a fresh 32-bit Wine prefix"
    # With Wine's own fonts, for the title bar's buttons among others.
    startWinePrefix "$template/prefix" "$template/wineboot.log"
    # No crash dialog, sound through ALSA, and the logging handler as the web browser.
    printf '%s\n' 'REGEDIT4' \
      '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
      '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"="alsa"' \
      '[HKEY_CLASSES_ROOT\http\shell\open\command]' "@=\"$(urlLoggerCommand "$windowsBin")\"" \
      '[HKEY_CLASSES_ROOT\https\shell\open\command]' "@=\"$(urlLoggerCommand "$windowsBin")\"" \
      >"$template/rig.reg"
    timeout 120 wine regedit /S "$(windowsPath "$template/rig.reg")" >>"$template/wineboot.log" 2>&1 </dev/null
    # The registry is on disk once the server has ended.
    timeout 120 wineserver -w
  )
  # Whole or not at all: a run beside this one may be making or copying the same.
  mkdir -p "$kept"
  find "$kept" -mindepth 1 -maxdepth 1 ! -name "$key*" -exec rm -rf {} +
  mv "$template/prefix" "$templatePrefix.$$"
  mv -T "$templatePrefix.$$" "$templatePrefix" 2>/dev/null || rm -rf "$templatePrefix.$$"
}

# The prefix's web browser: the logging handler, as a .reg value. It writes to the urls.log of the
# stage it runs on, which it finds in the stage's settings (VELMORA_RIG), so one value serves every
# stage and is on disk in each stage's copy from the start, whatever becomes of its server.
urlLoggerCommand() {
  local logger
  logger=$(windowsPath "$1/tests/wine/urllog.exe")
  printf '\\"%s\\" \\"%%1\\"' "${logger//\\/\\\\}"
}
