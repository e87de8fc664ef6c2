# shellcheck shell=bash
# Sourced by rig.sh: the files of a stage's settings, STAGE/env and the ALSA configuration it
# names.

# writeStageEnv DIR WINDOWS_BIN: the settings every program of the stage in DIR runs in.
writeStageEnv() {
  local dir=$1 windowsBin=$2 wineSettings
  # The player's Wine settings (wine-prefix.sh), written out as the commands that set them.
  wineSettings=$(winePrefixSettings "$dir/prefix" && export -p | sed -n 's/^declare -x \(WINE[A-Z]*=\)/export \1/p')
  cat >"$dir/env" <<ENV
export DISPLAY=$DISPLAY
$wineSettings
# Wine takes the keyboard layout, and so the player's language, from the locale: the same for
# every run, whoever starts it. Wine reads the name even where the system has no such locale.
export LC_ALL=en_US.UTF-8 2>/dev/null
export ALSA_CONFIG_PATH=$dir/asound.conf
export VELMORA_WINDOWS_BIN=$windowsBin
export VELMORA_RIG=$dir
ENV
  # A configuration of our own, read instead of the system's and the user's: the default device
  # writes what it is given to a file and plays it nowhere. With truncate false every opening
  # of the device makes a new file (pcm.raw, pcm.raw.0001, ...).
  cat >"$dir/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$dir/captures/pcm.raw"
  format "raw"
  truncate false
}
ctl.!default { type hw card 0 }
CONF
}
