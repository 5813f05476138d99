#!/usr/bin/env bash
# Cold start to first frame drawn: partyboard --board SCENE --exit-after-first-frame for each
# scene (the renderer's test card and a real board by default) against the minimal SDL2 + GL ES
# clear program (a window like the game's), run alternately (10 runs each by default), medians
# and their ratios printed, both to the moment each program reports its first frame drawn
# (launch to "first frame drawn at") and to its exit (the exit frees the process's memory,
# which takes longer the more it holds, and is not part of the start); also the clear program with a 4x multisampled window, the baseline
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

# Microseconds from launching a command to its first frame drawn (as it reports it on its
# standard output) and to its exit: "FIRST EXIT".
time_us() {
  local start end out first
  out=$(mktemp)
  start=$(date +%s%N)
  "$@" >"$out" 2>/dev/null || { rm -f "$out"; echo "startup.sh: $* failed" >&2; exit 1; }
  end=$(date +%s%N)
  first=$(sed -n 's/^first frame drawn at \([0-9]*\) ns$/\1/p' "$out" | head -n 1)
  rm -f "$out"
  # A build from before programs reported their first frame: its exit stands for it.
  [[ -n "$first" ]] || first=$end
  echo "$(( (first - start) / 1000 )) $(( (end - start) / 1000 ))"
}
first_of() { awk '{ print $1 }'; }
exit_of() { awk '{ print $2 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The compared build with an art cache of its own.
time_other() { PB_ART_CACHE_DIR="$art_cache/compared" time_us "$@"; }

# One untimed run each so all start from a warm file cache.
for scene in "${scenes[@]}"; do
  time_us "$game" $(scene_args "$scene") >/dev/null
  [[ -z "$other" ]] || time_other "$other" $(scene_args "$scene") >/dev/null
done
time_us "$baseline" >/dev/null
# Each list holds "FIRST EXIT" pairs, one a line.
declare -A game_times=() other_times=()
baseline_times=""
multisampled_times=""
for ((i = 0; i < runs; i++)); do
  baseline_times+="$(time_us "$baseline")"$'\n'
  multisampled_times+="$(time_us "$baseline" --samples 4)"$'\n'
  for scene in "${scenes[@]}"; do
    game_times[$scene]+="$(time_us "$game" $(scene_args "$scene"))"$'\n'
    [[ -z "$other" ]] || other_times[$scene]+="$(time_other "$other" $(scene_args "$scene"))"$'\n'
  done
done
# Medians of the first-frame and the exit column of a list.
medians() { echo "$(printf '%s' "$1" | first_of | median) $(printf '%s' "$1" | exit_of | median)"; }
read -r baseline_first baseline_exit <<<"$(medians "$baseline_times")"
read -r multisampled_first multisampled_exit <<<"$(medians "$multisampled_times")"
printf 'runs: %d each, alternating; art cache on disk: %s\n' "$runs" "${PB_ART_CACHE:-on}"
printf 'medians to the first frame drawn, and to exit in brackets\n'
awk -v b="$baseline_first" -v be="$baseline_exit" -v m="$multisampled_first" -v me="$multisampled_exit" 'BEGIN {
  printf "minimal_clear: %.1f ms [%.1f] (with a 4x multisampled window: %.1f ms [%.1f])\n", b / 1000, be / 1000, m / 1000, me / 1000
}'
for scene in "${scenes[@]}"; do
  read -r game_first game_exit <<<"$(medians "${game_times[$scene]}")"
  awk -v g="$game_first" -v ge="$game_exit" -v b="$baseline_first" -v be="$baseline_exit" -v m="$multisampled_first" -v s="$scene" 'BEGIN {
    printf "partyboard %s: %.1f ms (ratio %.2f; %.2f against the multisampled clear) [%.1f ms, ratio %.2f]\n", s, g / 1000, g / b, g / m, ge / 1000, ge / be
  }'
  [[ -n "$other" ]] || continue
  read -r other_first other_exit <<<"$(medians "${other_times[$scene]}")"
  awk -v g="$game_first" -v ge="$game_exit" -v o="$other_first" -v oe="$other_exit" -v b="$baseline_first" -v be="$baseline_exit" -v s="$scene" 'BEGIN {
    printf "  compared build %s: %.1f ms (ratio %.2f) [%.1f ms, ratio %.2f]; this build / compared: %.2f [%.2f]\n", s, o / 1000, o / b, oe / 1000, oe / be, g / o, ge / oe
  }'
done
