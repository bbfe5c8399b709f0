#!/usr/bin/env bash
# Start-up time to the title screen and resident memory on the title screen,
# for the game and for a bare Qt window that does nothing, under Xvfb (or the
# offscreen platform with --offscreen).
#
#   bench/startup.sh [--runs N] [--offscreen] [BUILD_DIR]   (default build/dev)
#
# Times are whole-process wall times of `--exit-on-title` runs (from the start
# to the first drawing of the window, then exit), the game and the bare window
# in turn (A B A B ...) so that a machine whose speed drifts affects both
# alike; the ratio is the median of the pairs' ratios. Memory is the peak
# resident set of `--exit-on-title` runs and of runs that stay 2 s on the
# title screen (its music playing: the sound device is SDL's dummy one, which
# takes the mixed sound at the real pace), again in pairs. Medians of N runs;
# the load average before and after is printed, since on a shared machine a
# busy spell distorts the times.
set -euo pipefail
runs=9
offscreen=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --offscreen) offscreen=1; shift ;;
    *) break ;;
  esac
done
build="${1:-build/dev}"
game="$build/bin/quorbis"
bare="$build/bin/bare_qt_window"
for p in "$game" "$bare"; do
  [ -x "$p" ] || { echo "missing $p: build the quorbis and bare_qt_window targets" >&2; exit 2; }
done
export SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

stats=$(mktemp)
trap 'rm -f "$stats"' EXIT

run() {  # program args... -> "wall_ms peak_kib" of one run
  /usr/bin/time -o "$stats" -f '%e %M' "$@" >/dev/null 2>&1 || true
  awk '{print $1 * 1000, $2}' "$stats"
}

if [ "${QUORBIS_BENCH_INNER:-0}" != 1 ]; then
  export QUORBIS_BENCH_INNER=1
  if [ "$offscreen" = 1 ]; then
    exec env QT_QPA_PLATFORM=offscreen "$0" --runs "$runs" --offscreen "$build"
  else
    exec env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --runs "$runs" "$build"
  fi
fi

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# One warm-up each, so that both start from a warm file cache.
"$game" --exit-on-title >/dev/null 2>&1 || true
"$bare" --exit-on-title >/dev/null 2>&1 || true
pairs=$(mktemp)
trap 'rm -f "$stats" "$pairs"' EXIT
for _ in $(seq "$runs"); do
  read -r gm gk < <(run "$game" --exit-on-title)
  read -r bm bk < <(run "$bare" --exit-on-title)
  echo "$gm $gk $bm $bk" >>"$pairs"
done
col() { awk -v c="$1" '{print $c}' "$pairs" | median; }
game_ms=$(col 1) game_kib=$(col 2) bare_ms=$(col 3) bare_kib=$(col 4)
time_ratio=$(awk '$3 > 0 {print $1 / $3}' "$pairs" | median)
: >"$pairs"
for _ in $(seq "$runs"); do
  read -r _ gk < <(run "$game" --quit-after-ms 2000)
  read -r _ bk < <(run "$bare" --quit-after-ms 2000)
  echo "$gk $bk" >>"$pairs"
done
game_2s=$(awk '{print $1}' "$pairs" | median) bare_2s=$(awk '{print $2}' "$pairs" | median)
printf '%s pairs; load average before: %s, after: %s\n' "$runs" "$load_before" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'start-up to the title screen: game %s ms, bare Qt window %s ms (pairs ratio %.2f)\n' \
  "$game_ms" "$bare_ms" "$time_ratio"
printf 'peak resident memory at the first drawing: game %s KiB, bare %s KiB (%.2fx)\n' \
  "$game_kib" "$bare_kib" "$(echo "$game_kib $bare_kib" | awk '{print $1 / $2}')"
printf 'peak resident memory after 2 s on the title screen: game %s KiB, bare %s KiB (%.2fx)\n' \
  "$game_2s" "$bare_2s" "$(echo "$game_2s $bare_2s" | awk '{print $1 / $2}')"
