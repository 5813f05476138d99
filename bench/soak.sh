#!/usr/bin/env bash
# A soak of autoplayed headless games over every board, player counts 2-6 and seeds, run in
# parallel on all cores. Each game's trace is checked against the board's rules
# (check_trace.py). Prints one line of totals; failing games are kept as
# "<board> <players> <seed> <what went wrong>" lines in $PB_SOAK_OUT/failures.txt for replay:
#   partyboard --headless --autoplay --board <board> --players <players> --seed <seed>
#
#   bench/soak.sh [GAMES] [PARTYBOARD]      (default 200 games, build/release/partyboard)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
games="${1:-200}"
binary="$(realpath "${2:-$here/../build/release/partyboard}")"
out="${PB_SOAK_OUT:-$(mktemp -d)}"
mkdir -p "$out/traces"
: >"$out/failures.txt"
: >"$out/results.txt"

# The boards this build can play.
source "$here/boards.sh"
mapfile -t boards < <(boards_of "$binary")
if [[ ${#boards[@]} -eq 0 ]]; then
  echo "soak: no board can be played by $binary" >&2
  exit 2
fi

play_one() {
  local board="$1" players="$2" seed="$3" binary="$4" out="$5" here="$6"
  local trace="$out/traces/$board-$players-$seed.jsonl" log="$out/traces/$board-$players-$seed.log"
  local start end status=0 verdict=ok
  start=$(date +%s.%N)
  timeout 900 "$binary" --headless --autoplay --board "$board" --players "$players" --seed "$seed" \
    --trace "$trace" >"$log" 2>"$log.err" || status=$?
  end=$(date +%s.%N)
  if grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$log.err" || [[ $status -ge 124 ]]; then
    verdict=crash
  elif grep -q 'stalled' "$log"; then
    verdict=stall
  elif grep -q 'did not end within' "$log"; then
    verdict=unfinished
  elif [[ $status -ne 0 ]]; then
    verdict="exit-$status"
  elif ! grep -q 'winner=P' "$log"; then
    verdict=no-winner
  elif ! problems=$(python3 "$here/check_trace.py" "$trace"); then
    verdict="rules: ${problems//$'\n'/; }"
  fi
  printf '%s %s %s %.2f %s\n' "$board" "$players" "$seed" "$(awk "BEGIN { print $end - $start }")" "$verdict"
  [[ $verdict == ok ]] && rm -f "$trace" "$log" "$log.err"
  return 0
}
export -f play_one

wall_start=$(date +%s)
for ((i = 0; i < games; i++)); do
  board="${boards[$((i % ${#boards[@]}))]}"
  players=$((2 + (i / ${#boards[@]}) % 5))
  seed=$((1 + i))
  echo "$board $players $seed"
done | xargs -P "${PB_JOBS:-$(nproc)}" -L 1 bash -c 'play_one "$0" "$1" "$2" "'"$binary"'" "'"$out"'" "'"$here"'"' >"$out/results.txt"
wall=$(( $(date +%s) - wall_start ))

awk -v wall="$wall" -v boards="${#boards[@]}" '
  { total++; if ($4 > slowest) { slowest = $4; which = $1 " " $2 " " $3 }
    v = $5; if (v == "ok") next
    if (v == "stall") stalls++; else if (v == "unfinished") unfinished++; else if (v == "crash") crashes++; else if (v == "no-winner") nowin++;
    else if (v ~ /^rules/) rules++; else other++ }
  END { printf "soak: games=%d boards=%d stalls=%d unfinished=%d crashes=%d no_winner=%d rule_breaks=%d other=%d slowest=%.1fs (%s) wall=%ds\n",
               total, boards, stalls, unfinished, crashes, nowin, rules, other, slowest, which, wall }' "$out/results.txt"
grep -v ' ok$' "$out/results.txt" >"$out/failures.txt" || true
if [[ -s "$out/failures.txt" ]]; then
  echo "soak: failing games (board players seed wall verdict) in $out/failures.txt:"
  head -20 "$out/failures.txt"
  exit 1
fi
