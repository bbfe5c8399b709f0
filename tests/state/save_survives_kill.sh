#!/bin/sh
# Kills a game that saves at every turn's start (kill -9) at random moments,
# many times over, and checks each time that the save left behind loads and
# is no older than the last save the game reported as done: a crash loses
# at most the turn in progress and never leaves a broken file.
set -u
probe="$1"
rounds="${2:-60}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/autosave.json"
i=0
while [ "$i" -lt "$rounds" ]; do
  i=$((i + 1))
  "$probe" play "$save" "$i" 2>"$work/log" &
  pid=$!
  # 20..400 ms: sometimes before the first save, mostly in the middle of one.
  sleep "0.$(printf '%03d' $(( ($(od -An -N2 -tu2 /dev/urandom) % 381) + 20 )))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  last=$(grep -a '^saved [0-9]*$' "$work/log" | tail -n 1 | cut -d' ' -f2)
  if [ -z "$last" ]; then
    # Killed before its first save was done: an older file (or none) stays.
    [ -e "$save" ] || continue
  fi
  got=$("$probe" check "$save")
  if [ $? -ne 0 ]; then
    echo "round $i: the save left behind cannot be used: $got"
    exit 1
  fi
  if [ -n "$last" ] && [ "$got" -lt "$last" ]; then
    echo "round $i: the file holds save $got but save $last had been reported done"
    exit 1
  fi
  leftovers=$(find "$work" -name 'autosave.json.tmp*' | wc -l)
  rm -f "$work"/autosave.json.tmp*
  rm -f "$save"
  echo "round $i: killed after save ${last:-none}, file holds ${got:-nothing}, temp files $leftovers"
done
echo "$rounds kills, every save readable"
