#!/bin/sh
# Quits the process in the middle of a game and carries on in a new one: run
# A plays a seeded game of computer players to the start of turn TURN and
# ends, leaving its automatic save; run B is a new process that takes
# CONTINUE on the title screen and plays to the end; run C plays the same
# seed without a break. From turn TURN to the end, B and C must tell the same
# story, event for event, and the game must have come to its end.
set -u
run="$1"
turn="${2:-40}"
seed="${3:-20}"
cash="${4:-700}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

XDG_DATA_HOME="$work/ab" "$run" first "$seed" "$turn" "$cash" || { echo "run A failed"; exit 1; }
save=$(find "$work/ab" -name autosave.json)
[ -n "$save" ] || { echo "run A left no automatic save"; exit 1; }
XDG_DATA_HOME="$work/ab" "$run" continue "$work/b.txt" || { echo "run B failed"; exit 1; }
XDG_DATA_HOME="$work/c" "$run" whole "$seed" "$turn" "$cash" "$work/c.txt" ||
  { echo "run C failed"; exit 1; }

grep -q '^end winner' "$work/c.txt" || { echo "the uninterrupted game had no winner"; exit 1; }
if ! cmp -s "$work/b.txt" "$work/c.txt"; then
  echo "the continued game went another way than the uninterrupted one:"
  diff "$work/b.txt" "$work/c.txt" | head -n 20
  exit 1
fi
[ -e "$save" ] && { echo "the finished game left its automatic save"; exit 1; }
turns=$(grep -c '^turn$' "$work/b.txt")
events=$(grep -vc '^turn$' "$work/b.txt")
echo "continued at turn $turn in a new process: the same $turns turns and $events events" \
  "to the end ($(grep '^end' "$work/b.txt"))"
