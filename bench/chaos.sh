#!/usr/bin/env bash
# Random-input runs: a careless player (partyboard --headless --chaos) on the menu and on every
# board, RUNS runs of SECONDS of game time each, in parallel over the cores. Prints one totals
# line; failing runs (a crash, a sanitizer report, a stall on the game's own part) are listed as
# "<board> <seed> <verdict>" for replay with
#   partyboard --headless --chaos SECONDS [--board BOARD] --seed SEED
#
#   bench/chaos.sh [RUNS] [SECONDS] [PARTYBOARD]    (default 100 runs of 240 s, build/release/partyboard)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
runs="${1:-100}"
seconds="${2:-240}"
binary="$(realpath "${3:-$here/../build/release/partyboard}")"
source "$here/boards.sh"
mapfile -t scenes < <(boards_of "$binary")
scenes=(Menu "${scenes[@]}")
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
start=$(date +%s)
for ((i = 0; i < runs; i++)); do echo "${scenes[$((i % ${#scenes[@]}))]} $((1 + i))"; done |
  xargs -P "${PB_JOBS:-$(nproc)}" -L 1 bash -c '
    board=(); [[ $0 != Menu ]] && board=(--board "$0")
    status=0
    line=$(timeout 1800 "'"$binary"'" --headless --chaos '"$seconds"' "${board[@]}" --seed "$1" 2>"'"$out"'/$0-$1.err") || status=$?
    if grep -qE "Sanitizer|runtime error:" "'"$out"'/$0-$1.err"; then echo "$0 $1 crash"
    elif [[ $status -eq 3 ]]; then echo "$0 $1 stalled: ${line#*stalled-on-itself}"
    elif [[ $status -ne 0 ]]; then echo "$0 $1 exit-$status"
    else echo "$0 $1 ok"; fi' >"$out/results.txt"
failed=$(grep -vc " ok$" "$out/results.txt" || true)
echo "chaos: runs=$runs seconds=$seconds scenes=${#scenes[@]} failed=$failed wall=$(( $(date +%s) - start ))s"
if [[ $failed -ne 0 ]]; then
  grep -v " ok$" "$out/results.txt" | head -20
  exit 1
fi
