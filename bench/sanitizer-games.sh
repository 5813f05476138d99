#!/usr/bin/env bash
# Whole autoplayed headless games of every board under the address and undefined-behaviour
# sanitizers: GAMES games per board over player counts 2-6, in parallel. Any sanitizer
# report, crash, stall or game without a winner fails the run.
#
#   bench/sanitizer-games.sh [GAMES] [PARTYBOARD]   (default 5 a board, build/asan/partyboard)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
games="${1:-5}"
binary="$(realpath "${2:-$here/../build/asan/partyboard}")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:exitcode=99}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:exitcode=98}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

source "$here/boards.sh"
mapfile -t boards < <(boards_of "$binary")
if [[ ${#boards[@]} -eq 0 ]]; then
  echo "sanitizer games: no board can be played by $binary" >&2
  exit 2
fi

for board in "${boards[@]}"; do
  for ((i = 0; i < games; i++)); do echo "$board $((2 + i % 5)) $((100 + i))"; done
done | xargs -P "${PB_JOBS:-$(nproc)}" -L 1 bash -c '
  log="'"$out"'/$0-$1-$2"
  status=0
  timeout 1800 "'"$binary"'" --headless --autoplay --board "$0" --players "$1" --seed "$2" >"$log.out" 2>"$log.err" || status=$?
  if [[ $status -ne 0 ]] || grep -qE "Sanitizer|runtime error:" "$log.err" || ! grep -q "winner=P" "$log.out"; then
    echo "FAILED: $0 players=$1 seed=$2 (exit $status)"; head -40 "$log.err"
  else
    echo "ok: $0 players=$1 seed=$2"
  fi' >"$out/results.txt"
failed=$(grep -c '^FAILED' "$out/results.txt" || true)
total=$(grep -cE '^(ok|FAILED):' "$out/results.txt" || true)
echo "sanitizer games: $total games over ${#boards[@]} boards, $failed failed"
if [[ $failed -ne 0 ]]; then
  grep -A40 '^FAILED' "$out/results.txt" | head -120
  exit 1
fi
