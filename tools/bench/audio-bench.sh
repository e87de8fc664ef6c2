#!/usr/bin/env bash
# audio-bench.sh [BUILD] [ROUNDS] [ALBUM SONG]: the audio engine's benchmark, on the EP's longest song
# and on a 3 min 40 s, 128 kbit/s test song, or on song SONG of ALBUM alone (a program
# audio-bench-ALBUM.exe; velmora is the EP). Times loadSongResource under Wine against its floor
# (a bare conversion through the same codec in the same 522-byte blocks, plus the media reader's
# open) in ROUNDS alternating rounds (default 5; each round decodes the song twice: 2-100 s, as
# fast as the emulation), and against mpg123 decoding natively; sets the peak memory of a song
# switch against 2 x pcmSize + 3 x the MP3's size. Goals: load within 1.15 x the floor; peak
# within 10 MB. BENCH_RIG: run on that started rig (see bench-rig.sh).
set -euo pipefail

build=$(realpath "${1:-build}")
rounds=${2:-5}
# The middle half of the rounds' ratios may span this share of their median before the machine
# is too noisy to decide the goal.
trustedSpread=0.10
here=$(dirname "$(realpath "$0")")
windows=$build/windows
# shellcheck source=bench-rig.sh
source "$here/bench-rig.sh"

# songBytes MP3: the song's length in bytes of 16-bit stereo PCM, by mpg123.
songBytes() { mpg123 -q -s "$1" | wc -c; }

longestEpSong() {
  local n best=1 bestBytes=0 bytes
  for n in 1 2 3 4 5; do
    bytes=$(songBytes "$build/albums/ep/song$n.mp3")
    if [ "$bytes" -gt "$bestBytes" ]; then best=$n bestBytes=$bytes; fi
  done
  echo "$best"
}

# measure LABEL ALBUM_FOLDER PROGRAM_ALBUM SONG
measure() {
  local label=$1 mp3=$build/albums/$2/song$4.mp3 program=$windows/tests/wine/audio-bench-$3.exe out start end
  echo "bench: $label: $mp3"
  [ -f "$mp3" ] || { echo "bench: no $mp3" >&2; return 1; }
  [ -f "$program" ] || { echo "bench: no $program: build first (make build)" >&2; return 1; }
  start=$(date +%s.%N)
  mpg123 -q -s "$mp3" >/dev/null
  end=$(date +%s.%N)
  # Its errors too through the pipe: the rig takes whatever else holds its output for a leftover.
  if ! out=$(timeout $((600 * rounds)) "$rig" run "$rigState" "$program" "$4" "$rounds" 2>&1 | tr -d '\r'); then
    echo "$out"
    echo "bench: $program failed" >&2
    return 1
  fi
  awk -v label="$label" -v native="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
      -v trusted="$trustedSpread" -F= '
    /^round[0-9]/ { rounds[++n] = $1 ": " $2; next }
    { v[$1] = $2 }
    END {
      if (v["ratioMedian"] == "" || v["peakWorkingSet"] == "") {
        printf "bench: the benchmark program printed no figures\n" > "/dev/stderr"
        exit 1
      }
      floor = v["bareConversionSeconds"] + v["readerOpenSeconds"]
      formula = 2 * v["pcmSize"] + 3 * v["mp3Bytes"]
      # Above the memory before the switch, less the buffer of the song before, which it frees.
      peak = v["peakWorkingSet"] - v["workingSetBefore"] + v["previousPcmSize"]
      printf "  %s: %d bytes of MP3, pcmSize %d\n", label, v["mp3Bytes"], v["pcmSize"]
      for (i = 1; i <= n; i++) printf "    %s\n", rounds[i]
      printf "  loadSongResource under Wine   %8.3f s  (median of %d rounds)\n", v["loadSeconds"], v["rounds"]
      printf "  bare conversion under Wine    %8.3f s  (median; + reader open %.3f s)\n", v["bareConversionSeconds"], v["readerOpenSeconds"]
      printf "  mpg123 natively (the anchor)  %8.3f s\n", native
      spread = (v["ratioUpperQuartile"] - v["ratioLowerQuartile"]) / v["ratioMedian"]
      printf "  load / (conversion + open)    %8.3f   median of the rounds; middle half %.3f-%.3f, all %.3f-%.3f; goal <= 1.15\n", v["ratioMedian"], v["ratioLowerQuartile"], v["ratioUpperQuartile"], v["ratioLowest"], v["ratioHighest"]
      if (v["rounds"] < 3)
        printf "  ratio UNTRUSTED: %d round(s) show no spread; run at least 3\n", v["rounds"]
      else if (spread > trusted)
        printf "  ratio UNTRUSTED: the middle half spans %.0f%% of the median, more than %.0f%%: the machine was too noisy\n", 100 * spread, 100 * trusted
      else
        printf "  ratio trusted: the middle half spans %.0f%% of the median (at most %.0f%%)\n", 100 * spread, 100 * trusted
      printf "  load / mpg123                 %8.1f\n", v["loadSeconds"] / native
      printf "  peak memory of the switch     %8.1f MB against 2 x pcmSize + 3 x MP3 = %.1f MB (%+.1f MB; goal within 10 MB)\n",
             peak / 1e6, formula / 1e6, (peak - formula) / 1e6
    }' <<<"$out"
}

[ $# -ne 3 ] || { echo "usage: audio-bench.sh [BUILD] [ROUNDS] [ALBUM SONG]" >&2; exit 2; }
benchRig "$build" bench
echo "bench: the Windows programs run under Wine, on some machines under emulation: the ratios are what count"
if [ $# -ge 4 ]; then
  folder=$3
  [ "$3" != velmora ] || folder=ep
  measure "$3 song $4" "$folder" "$3" "$4"
  exit
fi
if [ -f "$build/albums/ep/song1.mp3" ]; then
  song=$(longestEpSong)
  measure "EP song $song (the longest)" ep velmora "$song"
fi
measure "3 min 40 s at 128 kbit/s" bench bench 1
