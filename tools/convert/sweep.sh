# shellcheck shell=bash
# Sourced by the scripts that generate albums for the template and the tests.
# sweep WAV_OUT N SECONDS RATE CHANNELS: song N's sound, a sine rising from 300*N to 300*N+200 Hz,
# so that what a player plays tells which song it is and how far it got (the Wine tests read it).
# Repeatable (-R): sox seeds its dither afresh at every run otherwise, and the song, and so the
# template that carries it, would differ from build to build.
sweep() {
  local low=$((300 * $2))
  sox -R -n -r "$4" -c "$5" -b 16 "$1" synth "$3" sine "$low-$((low + 200))" vol 0.5
}
