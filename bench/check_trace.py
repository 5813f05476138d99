#!/usr/bin/env python3
"""Checks one game's trace against the board's rules.

    check_trace.py TRACE

Prints nothing and exits 0 when the game holds; otherwise one line per broken rule and
exit 1. The rules checked: the game starts and ends with a winner who meets the board's win
condition; every player's tokens and lives stay within 0..3; and each hand-over passes over
exactly the players who were out of the game or owed a lost turn.
"""
import json
import sys


def main(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError as e:
                return [f"line {number}: not JSON ({e})"]
    problems = []
    start = next((e for e in events if e["event"] == "start"), None)
    if start is None:
        return ["no start event"]
    ruleset = start["ruleset"]
    ports = [p["port"] for p in start["players"]]
    snapshot = None  # players as of the last landing
    holder = ports[0]
    for e in events:
        kind = e["event"]
        players = e.get("players")
        if players:
            for p in players:
                for field in ("tokens", "lives"):
                    if not 0 <= p.get(field, 0) <= 3:
                        problems.append(f"t={e['t']}: P{p['port']} has {field}={p[field]}")
        if kind == "land" and players:
            snapshot = {p["port"]: dict(p) for p in players}
        elif kind == "choice" and snapshot and e.get("category") in ("style", "color", "accessory"):
            # A look chosen on the panel can win at once, before its landing is written.
            if e["port"] in snapshot:
                snapshot[e["port"]][e["category"]] = e["option"]
        elif kind == "turn":
            nxt = e["port"]
            if snapshot and holder in ports and nxt in ports:
                i = ports.index(holder)
                while True:
                    i = (i + 1) % len(ports)
                    port = ports[i]
                    if port == nxt:
                        break
                    p = snapshot.get(port)
                    if p and p["alive"] and not p["skip"] and not p["jailed"]:
                        problems.append(f"t={e['t']}: the turn passed over P{port}, who could play")
                    if port == holder:
                        break
                if snapshot.get(nxt) and not snapshot[nxt]["alive"]:
                    problems.append(f"t={e['t']}: the turn went to P{nxt}, who is out of the game")
            holder = nxt
    win = next((e for e in events if e["event"] == "win"), None)
    if win is None:
        problems.append("no winner")
        return problems
    if snapshot is None:
        problems.append("a win with no landing before it")
        return problems
    w = snapshot.get(win["port"])
    if w is None:
        return problems + [f"the winner P{win['port']} is not a player"]
    everyone = list(snapshot.values())
    held = {
        "pirateisland": w["tokens"] >= 3,
        "stickerpox": w["tokens"] <= 0,
        "floorlava": w["alive"] and sum(1 for p in everyone if p["alive"]) == 1,
        "hairsalon": all(w.get(k) is not None for k in ("style", "color", "accessory")),
        "lostmermaid": len({p["team"] for p in everyone}) == 1 and w["team"] in ("mermaid", "human")
        and win.get("team") == w["team"],
    }.get(ruleset, True)
    if not held:
        problems.append(f"P{win['port']} won {ruleset} without its win condition: {w}")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    found = main(sys.argv[1])
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)
