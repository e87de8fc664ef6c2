#!/usr/bin/env bash
# without-display.sh SOURCE_DIR BUILD_DIR RUN_DIR: make run where there is no screen. The first
# song is picked and can be heard in the WAV file, which sox and ffprobe read while it grows and
# after; the window's picture is saved; songs are named as they start; an interrupt ends all
# that the run started and leaves the WAV whole.
set -euo pipefail
src=$1 build=$2 run=$3
rm -rf "$run/sound.wav" "$run/player.png"
mkdir -p "$run"
log=$run/run.log
# shellcheck source=../../tools/wine/wine-processes.sh
source "$src/tools/wine/wine-processes.sh"
# shellcheck source=../../tools/shell/wait-for.sh
source "$src/tools/shell/wait-for.sh"
fail() { echo "FAILED: $*"; echo "--- its output:"; cat "$log"; exit 1; }

# In a session of its own, as at a terminal, so that what it leaves is easy to find; and taking
# Ctrl-C, which a program started in the background of a script ignores.
env -u DISPLAY setsid env --default-signal=INT \
  "$src/tools/run/run-player.sh" "$build" "$build/windows/tones-player.exe" "$run" >"$log" 2>&1 &
runner=$!
trap 'kill -KILL -- "-$runner" 2>/dev/null || true' EXIT
if ! waitFor --while "$runner" 180 grep -q "playing song 2: " "$log"; then
  kill -0 "$runner" 2>/dev/null || fail "the run ended by itself"
  fail "no second song within 180 s"
fi
grep -q "playing song 1: [^ ]" "$log" || fail "the first song was not named"
grep -q "$run/sound.wav" "$log" && grep -q "$run/player.png" "$log" || fail "the paths were not told"
echo "ok: the first song was picked, and the songs named as they started"

# What the WAV holds while it grows: first the first song, whose tone rises from 300 to 500 Hz
# (the second's from 600 to 800 Hz).
sox --i "$run/sound.wav" >/dev/null || fail "sox cannot read the WAV while it grows"
[ "$(sox --i -c "$run/sound.wav")" = 2 ] && [ "$(sox --i -r "$run/sound.wav")" = 44100 ] || fail "not 44100 Hz stereo"
faults() { ffmpeg -nostdin -v error -i "$run/sound.wav" -f null - 2>&1; }
[ -z "$(faults)" ] || fail "ffmpeg finds faults in the growing WAV: $(faults)"
loudness() { sox "$run/sound.wav" -n trim 0.2 1 sinc "$1" stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'; }
song1=$(loudness 280-520) song2=$(loudness 580-820)
awk -v a="$song1" -v b="$song2" 'BEGIN { exit !(a > 4 * b) }' || fail "the WAV does not start with song 1: $song1 in its band, $song2 in song 2's"
echo "ok: the growing WAV reads as 44100 Hz stereo, and starts with song 1 ($song1 in its band, $song2 in song 2's)"
size=$(identify -format '%wx%h' "$run/player.png") || fail "no picture of the window"
[ "${size%x*}" -ge 500 ] && [ "${size#*x}" -ge 250 ] || fail "the picture is $size, not the window"
echo "ok: the window's picture, $size"

kill -INT -- "-$runner"
timeout 60 tail --pid="$runner" -f /dev/null || fail "the run did not end within 60 s of Ctrl-C"
# Ended is enough: one not yet reaped by its parent (a zombie) runs no more.
left=$(ps -eo pid=,sid=,stat=,args= | awk -v s="$runner" '$2 == s && $3 !~ /^Z/')
[ -z "$left" ] || fail "left running: $left"
left=$(prefixProcesses "$run/prefix")
[ -z "$left" ] || fail "Wine programs left running: $left"
! grep -q "could not end\|still running" "$log" || fail "the run says it left something running"
echo "ok: Ctrl-C ended the player, Wine and the display"

# Whole after the end: the header's sizes match the file's.
bytes=$(stat -c %s "$run/sound.wav")
samples=$(sox --i -s "$run/sound.wav")
[ $((44 + samples * 4)) -eq "$bytes" ] || fail "the header counts $samples samples in $bytes bytes"
[ -z "$(faults)" ] || fail "ffmpeg finds faults in the WAV: $(faults)"
ffprobe -v error "$run/sound.wav" || fail "ffprobe cannot read the WAV"
echo "ok: the WAV is whole: $(sox --i -d "$run/sound.wav")"
