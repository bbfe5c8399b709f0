#!/usr/bin/env bash
# The game leaves the keyboard with another program: under Xvfb with a real
# window manager, a second program (xmessage) holds the focus while the
# computer players move; the test binary checks that no window of the game
# becomes active. Skipped (77) where Xvfb, openbox, xdotool or xmessage is
# missing.
set -u
test_binary="$1"
for tool in Xvfb openbox xdotool xmessage; do
  command -v "$tool" >/dev/null 2>&1 || exit 77
done
display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
other=""
cleanup() {
  [ -n "$other" ] && kill "$other" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
xmessage -geometry 300x100+900+600 -title "Another program" "Another program" >/dev/null 2>&1 &
other=$!
window=$(xdotool search --sync --name "Another program" | head -n 1)
[ -n "$window" ] || exit 1
QT_QPA_PLATFORM=xcb QUORBIS_OTHER_WINDOW="$window" \
  "$test_binary" computerTurnsLeaveAnotherProgramsKeyboardAlone
