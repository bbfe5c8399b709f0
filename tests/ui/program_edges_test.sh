#!/usr/bin/env bash
# The program as a user starts it: --help and --version without a display,
# refusals of bad options and variables (one line, a non-zero status), no
# display, the signals that end it, and a second start bringing it forward.
set -u
program="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
out=$(mktemp) err=$(mktemp) runtime=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$runtime"' EXIT
chmod 700 "$runtime"
# The game takes its lock here once its signal handlers are in place.
export XDG_RUNTIME_DIR="$runtime"
lock="$runtime/quorbis-of-new-york-$(id -u).lock"
wait_for_lock() {
  for _ in $(seq 200); do [ -e "$lock" ] && return 0; sleep 0.05; done
  return 1
}

# name | environment | arguments | status | text expected (stdout for 0, else stderr) | stderr lines (- any)
while IFS='|' read -r name envs args want_status want_text want_lines; do
  [ -z "$name" ] && continue
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY $envs "$program" $args >"$out" 2>"$err"
  status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status, wanted $want_status ($(head -1 "$err"))"
  where="$err"; [ "$want_status" = 0 ] && where="$out"
  grep -qF -- "$want_text" "$where" || fail "$name: no '$want_text' in: $(head -2 "$where")"
  if [ "$want_lines" != "-" ]; then
    lines=$(wc -l <"$err")
    [ "$lines" = "$want_lines" ] || fail "$name: $lines lines on stderr, wanted $want_lines: $(cat "$err")"
  fi
done <<'TABLE'
help without a display|QT_QPA_PLATFORM=xcb|--help|0|Usage: quorbis|0
version without a display|QT_QPA_PLATFORM=xcb|--version|0|quorbis 1.|0
unknown option|QT_QPA_PLATFORM=xcb|--bogus|2|Usage: quorbis|-
quit-after letters|QT_QPA_PLATFORM=offscreen|--quit-after-ms abc|2|--quit-after-ms|1
bad seed|QT_QPA_PLATFORM=offscreen QUORBIS_SEED=12x|--quit-after-ms 100|2|QUORBIS_SEED|1
speed that wraps a pause|QT_QPA_PLATFORM=offscreen QUORBIS_SPEED=1e-7|--quit-after-ms 100|2|QUORBIS_SPEED|1
no display for X11|QT_QPA_PLATFORM=xcb|--quit-after-ms 100|1|set DISPLAY|1
no display at all|QT_QPA_PLATFORM=|--quit-after-ms 100|1|set DISPLAY|1
a display that is not there|QT_QPA_PLATFORM=xcb DISPLAY=:79|--quit-after-ms 100|1|set DISPLAY|1
TABLE

# Each signal of a session or terminal ends the game through its normal way
# out (status 0), at once.
export QT_QPA_PLATFORM=offscreen
for sig in TERM INT HUP; do
  "$program" --quit-after-ms 20000 >/dev/null 2>&1 &
  pid=$!
  wait_for_lock || fail "SIG$sig: the game took no lock"
  sleep 0.5
  kill -"$sig" "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "SIG$sig did not end the game"
    kill -9 "$pid"
  fi
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "SIG$sig: status $status"
done

# A second start brings the running game forward and ends at once.
QT_LOGGING_RULES="quorbis.instance.info=true" "$program" --quit-after-ms 6000 >/dev/null 2>"$err" &
first=$!
wait_for_lock || fail "the first copy took no lock"
"$program" --quit-after-ms 10000 >"$out" 2>&1
status=$?
[ "$status" = 0 ] || fail "second start: status $status"
[ -s "$out" ] && fail "second start printed: $(cat "$out")"
for _ in $(seq 30); do grep -q "come forward" "$err" && break; sleep 0.1; done
grep -q "come forward" "$err" || fail "the running game was not asked to come forward"
kill -0 "$first" 2>/dev/null || fail "the running game ended"
kill -TERM "$first" 2>/dev/null
wait "$first"

[ "$failures" = 0 ] && echo ok
exit "$failures"
