#!/usr/bin/env bash
# The game logic is built in layers, each folder using only the folders
# below it:
#
#   state    the game's data, the dice, the outlet to the front end
#   economy  money, squares, the bank, bankruptcy, the asset dialog's rules
#   cards    Luck and Chance, the casino, the jail
#   robot    the computer players' decisions
#   engine   the turn: whose turn, the throw, the move, the landing
#
# and the front ends (ui, render, media, tools) sit on top. A rule that needs
# the turn to go on returns what happened to the engine instead of calling
# it. This check fails on any #include from a lower folder into a higher one
# (so the folders cannot form a cycle) and on headers that include each
# other.
set -euo pipefail
cd "$(dirname "$0")/../src"
python3 - <<'PY'
import os, re, sys

layers = ["state", "economy", "cards", "robot", "engine"]
rank = {name: i for i, name in enumerate(layers)}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

graph = {}
errors = []
for folder in layers:
    for name in sorted(os.listdir(folder)):
        if not name.endswith((".h", ".cpp")):
            continue
        path = f"{folder}/{name}"
        deps = []
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m:
                    continue
                target = m.group(1)
                top = target.split("/")[0]
                if "/" not in target:
                    continue
                if top not in rank:
                    errors.append(f"{path}:{number}: includes {target}, outside the logic")
                    continue
                if rank[top] > rank[folder]:
                    errors.append(f"{path}:{number}: {folder} includes {target} from the higher layer {top}")
                deps.append(target)
        graph[path] = deps

# Headers that include each other, even within one folder, cannot both be
# complete where they are used.
edges = {}
for path, deps in graph.items():
    if path.endswith(".h"):
        edges[path] = {d for d in deps if d.endswith(".h") and d in graph}

WHITE, GREY, BLACK = 0, 1, 2
colour = {m: WHITE for m in edges}
stack = []

def visit(m):
    colour[m] = GREY
    stack.append(m)
    for n in sorted(edges.get(m, ())):
        if colour.get(n, BLACK) == GREY:
            cycle = stack[stack.index(n):] + [n]
            errors.append("include cycle: " + " -> ".join(cycle))
        elif colour.get(n, BLACK) == WHITE:
            visit(n)
    stack.pop()
    colour[m] = BLACK

sys.setrecursionlimit(10000)
for m in sorted(edges):
    if colour[m] == WHITE:
        visit(m)

if errors:
    print("Layer check failed:")
    for e in errors:
        print("  " + e)
    sys.exit(1)
print(f"Layers sound: {len(graph)} files in {', '.join(layers)}, no include cycle.")
PY
