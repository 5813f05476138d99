#!/usr/bin/env bash
# Peak memory of the window build: partyboard autoplaying a board for SECONDS in a window (four
# players; Menu: the program as ./play starts it, the autoplayer going through the menu)
# against the minimal SDL2 + GL ES clear program with a window like the game's, run
# alternately (3 runs each by default). The peak is the process's VmHWM read from /proc just
# before it is stopped; medians and the game's excess over the baseline are printed. Without a
# display both draw offscreen (and play silently).
#
#   bench/memory.sh [BUILD_DIR] [RUNS] [SECONDS] [SCENE...]
#       BUILD_DIR defaults to build/bench, SECONDS to 20, the scenes to PirateIsland
#   PB_COMPARE_BUILD=OTHER_BUILD_DIR bench/memory.sh ...
#       also measures OTHER_BUILD_DIR's partyboard in the same rounds, each scene right after
#       this build's (its art cache kept apart), and prints its medians and the difference,
#       for before-and-after figures from one run on a machine whose load changes
set -euo pipefail
build="${1:-build/bench}"
runs="${2:-3}"
seconds="${3:-20}"
shift $(( $# < 3 ? $# : 3 ))
scenes=("$@")
(( ${#scenes[@]} )) || scenes=(PirateIsland)
game="$build/partyboard"
baseline="$build/bench/minimal_clear"
for bin in "$game" "$baseline"; do
  [[ -x "$bin" ]] || { echo "memory.sh: $bin is missing; build the partyboard and minimal_clear targets" >&2; exit 1; }
done
other="${PB_COMPARE_BUILD:+$PB_COMPARE_BUILD/partyboard}"
if [[ -n "$other" && ! -x "$other" ]]; then
  echo "memory.sh: $other is missing; PB_COMPARE_BUILD names a build folder holding partyboard" >&2
  exit 1
fi
art_cache="${PB_ART_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/partyboard}"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  export SDL_VIDEODRIVER=offscreen
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi

# Peak resident kilobytes of a command after `wait` whole seconds of it (or at its exit, if sooner).
peak_kb() {
  local wait="$1" pid hwm=0 line
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  local end=$(( $(date +%s) + wait ))
  while kill -0 "$pid" 2>/dev/null && (( $(date +%s) < end )); do
    line=$(grep VmHWM "/proc/$pid/status" 2>/dev/null || true)
    [[ -n "$line" ]] && hwm=$(awk '{ print $2 }' <<<"$line")
    sleep 0.2
  done
  line=$(grep VmHWM "/proc/$pid/status" 2>/dev/null || true)
  [[ -n "$line" ]] && hwm=$(awk '{ print $2 }' <<<"$line")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$hwm"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
scene_args() {
  if [[ "$1" == Menu ]]; then echo --autoplay --quiet; else echo --board "$1" --players 4 --autoplay --quiet; fi
}

declare -A game_kb=() other_kb=()
baseline_kb=()
for ((i = 0; i < runs; i++)); do
  baseline_kb+=("$(peak_kb 2 "$baseline" --hold 3)")
  for scene in "${scenes[@]}"; do
    game_kb[$scene]+="$(peak_kb "$seconds" "$game" $(scene_args "$scene")) "
    [[ -z "$other" ]] || other_kb[$scene]+="$(PB_ART_CACHE_DIR="$art_cache/compared" peak_kb "$seconds" "$other" $(scene_args "$scene")) "
  done
done
baseline_median=$(printf '%s\n' "${baseline_kb[@]}" | median)
printf 'runs: %d each, alternating; the game for %s s\n' "$runs" "$seconds"
awk -v b="$baseline_median" 'BEGIN { printf "minimal_clear peak median: %.1f MB\n", b / 1024 }'
for scene in "${scenes[@]}"; do
  game_median=$(printf '%s\n' ${game_kb[$scene]} | median)
  awk -v g="$game_median" -v b="$baseline_median" -v s="$scene" 'BEGIN {
    printf "partyboard %s peak median: %.1f MB (%+.1f MB over the clear program)\n", s, g / 1024, (g - b) / 1024
  }'
  [[ -n "$other" ]] || continue
  other_median=$(printf '%s\n' ${other_kb[$scene]} | median)
  awk -v g="$game_median" -v o="$other_median" -v b="$baseline_median" -v s="$scene" 'BEGIN {
    printf "  compared build %s peak median: %.1f MB (%+.1f MB over the clear program); this build %+.1f MB against it\n",
      s, o / 1024, (o - b) / 1024, (g - o) / 1024
  }'
done
