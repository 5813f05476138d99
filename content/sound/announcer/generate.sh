#!/usr/bin/env bash
# Makes the announcer's spoken counts (one.wav .. six.wav) with espeak-ng and sox.
# Run by hand when the voice should change; the game loads the WAV files made here.
#   apt-get install espeak-ng sox
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
words=(one two three four five six)
for i in "${!words[@]}"; do
  w=${words[$i]}
  espeak-ng -v en-gb+m3 -s 150 -p 55 -a 180 -w "/tmp/announcer-$w.wav" "$w!"
  # Mono 48 kHz 16-bit, a touch of warmth, trimmed silence, normalized.
  sox "/tmp/announcer-$w.wav" -r 48000 -c 1 -b 16 "$w.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse \
    gain -6 bass +3 treble -2 norm -3
  rm -f "/tmp/announcer-$w.wav"
done
