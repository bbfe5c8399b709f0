#!/usr/bin/env bash
# Every generator answers --help and --version without a display and refuses
# an unknown option with status 2.
set -u
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for tool in "$@"; do
  name=$(basename "$tool")
  # arguments | status | text expected on stdout (- none)
  while IFS='|' read -r args want_status want_text; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tool" $args 2>/dev/null)
    status=$?
    [ "$status" = "$want_status" ] || fail "$name $args: status $status, wanted $want_status"
    [ "$want_text" = "-" ] || grep -qiF -- "$want_text" <<<"$out" || fail "$name $args: no '$want_text'"
  done <<'TABLE'
--help|0|usage
-h|0|--version
--version|0|1.
--no-such-option|2|-
TABLE
done
[ "$failures" = 0 ] && echo ok
exit "$failures"
