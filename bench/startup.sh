#!/usr/bin/env bash
# Cold start to first frame drawn: partyboard --board TestCard --exit-after-first-frame against
# the minimal SDL2 + GL ES clear program, run alternately (10 runs each by default), medians
# and their ratio printed. Without a display both draw offscreen.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     BUILD_DIR defaults to build/bench
set -euo pipefail
build="${1:-build/bench}"
runs="${2:-10}"
game="$build/partyboard"
baseline="$build/bench/minimal_clear"
for bin in "$game" "$baseline"; do
  [[ -x "$bin" ]] || { echo "startup.sh: $bin is missing; build the partyboard and minimal_clear targets" >&2; exit 1; }
done
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  export SDL_VIDEODRIVER=offscreen
fi

# Microseconds a command takes, start to exit.
time_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "startup.sh: $* failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One untimed run each so both start from a warm file cache.
time_us "$game" --board TestCard --exit-after-first-frame >/dev/null
time_us "$baseline" >/dev/null
game_times=() baseline_times=()
for ((i = 0; i < runs; i++)); do
  baseline_times+=("$(time_us "$baseline")")
  game_times+=("$(time_us "$game" --board TestCard --exit-after-first-frame)")
done
game_median=$(printf '%s\n' "${game_times[@]}" | median)
baseline_median=$(printf '%s\n' "${baseline_times[@]}" | median)
awk -v g="$game_median" -v b="$baseline_median" -v n="$runs" 'BEGIN {
  printf "runs: %d each, alternating\n", n
  printf "minimal_clear median: %.1f ms\n", b / 1000
  printf "partyboard --board TestCard median: %.1f ms\n", g / 1000
  printf "ratio: %.2f\n", g / b
}'
