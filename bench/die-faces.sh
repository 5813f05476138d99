#!/usr/bin/env bash
# Is the die fair over many games? Plays GAMES autoplayed headless games spread over every
# board and player counts 2-6 (seeds from FIRST_SEED on), in parallel, and counts the faces of
# every throw in their traces: per board and over all boards, with chi-square against an even
# die (5 degrees of freedom: 20.5 is the 0.1 % point, 15.1 the 1 % point) and the share of
# throws that repeat the thrower's previous face (1 in 6 for a die with no memory).
#
#   bench/die-faces.sh [GAMES] [PARTYBOARD] [FIRST_SEED]   (default 1000, build/release/partyboard, 500000)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
games="${1:-1000}"
binary="$(realpath "${2:-$here/../build/release/partyboard}")"
first_seed="${3:-500000}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

source "$here/boards.sh"
mapfile -t boards < <(boards_of "$binary")
if [[ ${#boards[@]} -eq 0 ]]; then
  echo "die-faces: no board can be played by $binary" >&2
  exit 2
fi

start=$(date +%s)
for ((i = 0; i < games; i++)); do
  echo "${boards[$((i % ${#boards[@]}))]} $((2 + (i / ${#boards[@]}) % 5)) $((first_seed + i))"
done | xargs -P "${PB_JOBS:-$(nproc)}" -L 1 bash -c '
  timeout 900 "'"$binary"'" --headless --autoplay --quiet --board "$0" --players "$1" --seed "$2" \
    --trace "'"$out"'/$0-$1-$2.jsonl" >/dev/null 2>&1 || echo "die-faces: $0 $1 $2 did not finish" >&2'

python3 - "$out" "$(( $(date +%s) - start ))" <<'EOF'
import glob, json, os, sys
folder, wall = sys.argv[1], sys.argv[2]
faces, repeats = {}, {}
for path in glob.glob(os.path.join(folder, "*.jsonl")):
    board = os.path.basename(path).split("-")[0]
    counts = faces.setdefault(board, [0] * 6)
    rep = repeats.setdefault(board, [0, 0])
    last = {}
    with open(path) as f:
        for line in f:
            event = json.loads(line)
            if event.get("event") != "roll":
                continue
            value, port = event["value"], event["port"]
            if not 1 <= value <= 6:
                print(f"die-faces: {path}: a throw read {value}")
                continue
            counts[value - 1] += 1
            if port in last:
                rep[0] += last[port] == value
                rep[1] += 1
            last[port] = value

def line(name, counts, rep):
    total = sum(counts)
    expected = total / 6
    chi = sum((c - expected) ** 2 / expected for c in counts) if total else 0.0
    same = 100.0 * rep[0] / rep[1] if rep[1] else 0.0
    print(f"{name:14} throws={total:7d} faces={' '.join(str(c) for c in counts)} chi2={chi:6.2f} same_as_last={same:.1f}%")

for board in sorted(faces):
    line(board, faces[board], repeats[board])
line("all", [sum(f[i] for f in faces.values()) for i in range(6)],
     [sum(r[0] for r in repeats.values()), sum(r[1] for r in repeats.values())])
print(f"die-faces: games={sum(1 for _ in glob.glob(os.path.join(folder, '*.jsonl')))} wall={wall}s")
EOF
