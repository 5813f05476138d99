#!/usr/bin/env bash
# CPU use of an open window, read from /proc: the board left untouched while it waits for a
# throw, side by side with the same board while the autoplayer keeps the die rolling. Each
# case starts its own partyboard, lets it settle, then samples user + system time of the whole
# process over the window (10 s by default), several rounds alternating; prints medians in
# per cent of one core and the thread count.
#
#   bench/idle_cpu.sh [BUILD_DIR] [ROUNDS] [SECONDS]     BUILD_DIR defaults to build/release
#
# With a DISPLAY it measures a real window there; without one it starts Xvfb (deps installs
# it) for a 1280x720 screen, or, with no Xvfb either, draws offscreen (SDL's offscreen driver
# cannot block on events, so the idle figure is a little higher there). BOARD (PirateIsland)
# and PLAYERS (4) pick the board.
set -euo pipefail
build="${1:-build/release}"
rounds="${2:-3}"
window="${3:-10}"
board="${BOARD:-PirateIsland}"
players="${PLAYERS:-4}"
game="$(cd "$build" && pwd)/partyboard"
[[ -x "$game" ]] || { echo "idle_cpu.sh: $game is missing; build the partyboard target" >&2; exit 1; }
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  if command -v Xvfb >/dev/null; then
    display=":$((90 + $$ % 100))"
    Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    export DISPLAY="$display"
  else
    export SDL_VIDEODRIVER=offscreen
  fi
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Idle loops pause six seconds after the last touch; the window is sampled after that.
settle="${SETTLE:-9}"
ticks=$(getconf CLK_TCK)

# Clock ticks (user + system) the process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
threads() { awk '/^Threads:/ { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Per cent of one core over the window, then the thread count, for one run of the game.
measure() {
  (cd "$(dirname "$game")" && exec "$game" --board "$board" --players "$players" "$@" >/dev/null 2>&1) &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "idle_cpu.sh: partyboard $* ended early" >&2; exit 1; }
  local child
  child=$(pgrep -P "$pid" -x partyboard || echo "$pid")
  local before after
  before=$(cpu_ticks "$child")
  sleep "$window"
  after=$(cpu_ticks "$child")
  local count
  count=$(threads "$child")
  kill "$child" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$after" -v b="$before" -v t="$ticks" -v w="$window" -v n="$count" \
    'BEGIN { printf "%.2f %d\n", 100 * (a - b) / t / w, n }'
}

idle=() rolling=() idle_threads=() rolling_threads=()
for ((i = 0; i < rounds; i++)); do
  read -r cpu n < <(measure)
  idle+=("$cpu") idle_threads+=("$n")
  read -r cpu n < <(measure --autoplay)
  rolling+=("$cpu") rolling_threads+=("$n")
done
idle_median=$(printf '%s\n' "${idle[@]}" | median)
rolling_median=$(printf '%s\n' "${rolling[@]}" | median)
echo "board: $board, $players players, $rounds rounds of ${window} s after ${settle} s, video: ${SDL_VIDEODRIVER:-${DISPLAY:-?}}"
echo "idle (waiting for a throw): ${idle[*]} -> median ${idle_median} % of a core, threads ${idle_threads[*]}"
echo "rolling (autoplay):         ${rolling[*]} -> median ${rolling_median} % of a core, threads ${rolling_threads[*]}"
