#!/usr/bin/env bash
# Cold start to first frame drawn: partyboard --board SCENE --exit-after-first-frame for each
# scene (the renderer's test card and a real board by default) against the minimal SDL2 + GL ES
# clear program (a window like the game's), run alternately (10 runs each by default), medians
# and their ratios printed; also the clear program with a 4x multisampled window, the baseline
# of earlier figures. Without a display all draw offscreen. The game's art cache on disk is
# used as a player's run would use it (warmed by the untimed first run); PB_ART_CACHE=off
# times the game without it.
#
#   bench/startup.sh [BUILD_DIR] [RUNS] [SCENE...]
#       BUILD_DIR defaults to build/bench, the scenes to TestCard PirateIsland; Menu is the
#       program started with no board, as ./play starts it
#   PB_COMPARE_BUILD=OTHER_BUILD_DIR bench/startup.sh ...
#       also times OTHER_BUILD_DIR's partyboard in the same rounds (its art cache kept apart,
#       so neither build's cache pushes the other's out) and prints its medians and the ratio
#       of the two, for before-and-after figures from one run
set -euo pipefail
build="${1:-build/bench}"
runs="${2:-10}"
shift $(( $# < 2 ? $# : 2 ))
scenes=("$@")
(( ${#scenes[@]} )) || scenes=(TestCard PirateIsland)
game="$build/partyboard"
baseline="$build/bench/minimal_clear"
for bin in "$game" "$baseline"; do
  [[ -x "$bin" ]] || { echo "startup.sh: $bin is missing; build the partyboard and minimal_clear targets" >&2; exit 1; }
done
other="${PB_COMPARE_BUILD:+$PB_COMPARE_BUILD/partyboard}"
if [[ -n "$other" && ! -x "$other" ]]; then
  echo "startup.sh: $other is missing; PB_COMPARE_BUILD names a build folder holding partyboard" >&2
  exit 1
fi
art_cache="${PB_ART_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/partyboard}"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  export SDL_VIDEODRIVER=offscreen
fi

# The program's arguments for SCENE: Menu is what the program opens with no board named.
scene_args() {
  if [[ "$1" == Menu ]]; then echo --exit-after-first-frame; else echo --board "$1" --exit-after-first-frame; fi
}

# Microseconds a command takes, start to exit.
time_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "startup.sh: $* failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The compared build with an art cache of its own.
time_other() { PB_ART_CACHE_DIR="$art_cache/compared" time_us "$@"; }

# One untimed run each so all start from a warm file cache.
for scene in "${scenes[@]}"; do
  time_us "$game" $(scene_args "$scene") >/dev/null
  [[ -z "$other" ]] || time_other "$other" $(scene_args "$scene") >/dev/null
done
time_us "$baseline" >/dev/null
declare -A game_times=() other_times=()
baseline_times=()
multisampled_times=()
for ((i = 0; i < runs; i++)); do
  baseline_times+=("$(time_us "$baseline")")
  multisampled_times+=("$(time_us "$baseline" --samples 4)")
  for scene in "${scenes[@]}"; do
    game_times[$scene]+="$(time_us "$game" $(scene_args "$scene")) "
    [[ -z "$other" ]] || other_times[$scene]+="$(time_other "$other" $(scene_args "$scene")) "
  done
done
baseline_median=$(printf '%s\n' "${baseline_times[@]}" | median)
multisampled_median=$(printf '%s\n' "${multisampled_times[@]}" | median)
printf 'runs: %d each, alternating; art cache on disk: %s\n' "$runs" "${PB_ART_CACHE:-on}"
awk -v b="$baseline_median" -v m="$multisampled_median" 'BEGIN {
  printf "minimal_clear median: %.1f ms (with a 4x multisampled window: %.1f ms)\n", b / 1000, m / 1000
}'
for scene in "${scenes[@]}"; do
  game_median=$(printf '%s\n' ${game_times[$scene]} | median)
  awk -v g="$game_median" -v b="$baseline_median" -v m="$multisampled_median" -v s="$scene" 'BEGIN {
    printf "partyboard %s median: %.1f ms (ratio %.2f; %.2f against the multisampled clear)\n", s, g / 1000, g / b, g / m
  }'
  [[ -n "$other" ]] || continue
  other_median=$(printf '%s\n' ${other_times[$scene]} | median)
  awk -v g="$game_median" -v o="$other_median" -v b="$baseline_median" -v s="$scene" 'BEGIN {
    printf "  compared build %s median: %.1f ms (ratio %.2f); this build / compared: %.2f\n", s, o / 1000, o / b, g / o
  }'
done
