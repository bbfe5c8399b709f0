#!/bin/sh
# The real game, killed (kill -9) at random moments of a game of four
# computer players on a virtual X display, many times over: the automatic
# save left behind always loads (with the whole-state check) and is never
# older than the last save the game reported done, so a crash loses at most
# the turn in progress. Every round starts the game again with --continue
# from what the last one left, and checks it took up the game at that turn.
# Skipped (77) where there is no Xvfb or xdotool.
#   kill_during_game.sh QUORBIS RESUME_RUN SAVE_PROBE [ROUNDS]
set -u
program="$1"
resume_run="$2"
probe="$3"
rounds="${4:-50}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 700 "$work"
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Folders of its own: the game allows one copy per user, and neither a
# player's saved game nor his settings may be touched.
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Started through a link of a neutral name, so that nothing on the machine
# that stops copies of the game by name stops this one.
ln -s "$(readlink -f "$program")" "$work/game-under-test"

random() { # a whole number from 0 to $1 - 1
  echo $(( $(od -An -N2 -tu2 /dev/urandom) % $1 ))
}

# A game of four computer players, saved at the start of its tenth turn by
# the program's own code (the set-up dialog has no computer-only game).
games=0
new_game() {
  games=$((games + 1))
  QT_QPA_PLATFORM=offscreen "$resume_run" first "$games" 10 1500 2>/dev/null ||
    { echo "could not make a saved game"; exit 1; }
  save=$(find "$XDG_DATA_HOME" -name autosave.json)
  [ -n "$save" ] || { echo "no automatic save was made"; exit 1; }
}
new_game
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

start=$(date +%s)
kills=0
turns=0
while [ "$kills" -lt "$rounds" ]; do
  before=$("$probe" turn "$save") || { echo "the save to continue cannot be used: $before"; exit 1; }
  QT_QPA_PLATFORM=xcb QUORBIS_SPEED=10000 QUORBIS_REPORT_SAVES=1 SDL_AUDIODRIVER=dummy \
    "$work/game-under-test" --continue 2>"$work/log" &
  game=$!
  # Without a sound device the game still waits as long as each sound would
  # play; muted (F7, a hot key of the whole desktop) it does not.
  timeout 10 xdotool search --sync --name '^Quorbis of New York' >/dev/null 2>&1
  xdotool key F7
  # 0 to 3 s more: sometimes before the first save, mostly in the middle
  # of a turn or of a save.
  sleep "$(( $(random 3) ))$(printf '.%03d' "$(random 1000)")"
  kill -9 "$game"
  wait "$game" 2>/dev/null
  game=""
  kills=$((kills + 1))
  reported=$(grep -a 'automatic save done at the start of turn' "$work/log" | sed 's/.* turn //')
  first=$(echo "$reported" | head -n 1)
  last=$(echo "$reported" | tail -n 1)
  if [ ! -e "$save" ]; then
    # The game came to its end and took its automatic save away.
    grep -aq 'the game is over' "$work/log" || { echo "round $kills: the save vanished"; exit 1; }
    echo "round $kills: the game ended after turn $last; a new one"
    new_game
    continue
  fi
  got=$("$probe" turn "$save")
  if [ $? -ne 0 ]; then
    echo "round $kills: the save left behind cannot be used: $got"
    cat "$work/log"
    exit 1
  fi
  if [ -n "$first" ] && [ "$first" -ne "$before" ]; then
    echo "round $kills: continued at turn $first, but the save held turn $before"
    exit 1
  fi
  if [ -n "$last" ] && [ "$got" -lt "$last" ]; then
    echo "round $kills: the save holds turn $got, but turn $last had been reported saved"
    exit 1
  fi
  leftovers=$(find "$XDG_DATA_HOME" -name 'autosave.json.tmp*' | wc -l)
  if [ "$leftovers" -gt 1 ]; then
    echo "round $kills: $leftovers temporary files of cut-off saves lie about"
    exit 1
  fi
  turns=$((turns + got - before))
  echo "round $kills: continued at turn $before, killed after the save of turn ${last:-none}," \
    "the file holds turn $got"
done
echo "$kills kills in $(( $(date +%s) - start )) s over $games games ($turns turns played):" \
  "every save readable, none older than the last one reported"

# A session that logs out sends SIGTERM: mid-game the game ends at once with
# status 0 (no question waits for a click) and leaves a save that loads.
QT_QPA_PLATFORM=xcb QUORBIS_SPEED=10000 QUORBIS_REPORT_SAVES=1 SDL_AUDIODRIVER=dummy \
  "$work/game-under-test" --continue 2>"$work/log" &
game=$!
for _ in $(seq 100); do
  grep -aq 'automatic save done' "$work/log" && break
  sleep 0.1
done
grep -aq 'automatic save done' "$work/log" || { echo "SIGTERM round: the game never saved"; exit 1; }
kill -TERM "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
  echo "SIGTERM mid-game did not end the game within 5 s"
  exit 1
fi
wait "$game"
status=$?
game=""
[ "$status" = 0 ] || { echo "SIGTERM mid-game: status $status"; exit 1; }
if [ -e "$save" ]; then
  got=$("$probe" turn "$save") || { echo "SIGTERM mid-game left a save that cannot be used: $got"; exit 1; }
  echo "SIGTERM mid-game: status 0, the save holds turn $got"
else
  grep -aq 'the game is over' "$work/log" || { echo "SIGTERM mid-game: the save vanished"; exit 1; }
fi
