#!/bin/sh
# Plays each named board headless for 2..6 players x seeds 1..N with its props and without,
# and checks that the traces, minus the props' own lines, are the same byte for byte. Prints
# in how many of the four-player games each prop reacted, and how often.
#   bench/props-sweep.sh PROGRAM SEEDS BOARD...   (PROGRAM: the partyboard program)
set -eu
bin="$1"; seeds="$2"; shift 2
out=$(mktemp -d)
status=0
for board in "$@"; do
  for players in 2 3 4 5 6; do
    seed=1
    while [ "$seed" -le "$seeds" ]; do
      # A game that fails is reported, and the sweep goes on with the next.
      "$bin" --headless --autoplay --board "$board" --players "$players" --seed "$seed" --trace "$out/on" >/dev/null 2>&1 ||
        { echo "EXIT $? $board players=$players seed=$seed (props)"; status=1; }
      "$bin" --headless --autoplay --board "$board" --players "$players" --seed "$seed" --no-props --trace "$out/off" \
        >/dev/null 2>&1 || { echo "EXIT $? $board players=$players seed=$seed (no props)"; status=1; }
      grep -v '"event":"prop"' "$out/on" > "$out/on.game" || true
      if ! cmp -s "$out/on.game" "$out/off"; then echo "DIFFERS $board players=$players seed=$seed"; status=1; fi
      grep -q '"event":"win"' "$out/off" || { echo "NO WIN $board players=$players seed=$seed"; status=1; }
      [ "$players" = 4 ] && grep '"event":"prop"' "$out/on" | sed 's/.*"name":"\([^"]*\)".*/\1/' | sort | uniq -c |
        sed "s/^/$seed /" >> "$out/props-$board" || true
      seed=$((seed + 1))
    done
  done
  echo "$board: props reacting over $seeds four-player games (games it reacted in, reactions)"
  [ -f "$out/props-$board" ] && awk -v n="$seeds" '{c = $2; $1 = ""; $2 = ""; sub(/^  /, ""); g[$0]++; r[$0] += c}
    END {for (k in g) printf "  %-20s %3d/%d %5d\n", k, g[k], n, r[k]}' "$out/props-$board" | sort
done
rm -rf "$out"
exit $status
