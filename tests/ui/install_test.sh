#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then the prefix moved elsewhere:
# the installed game starts offscreen and finds its pictures, sounds and music
# under its own prefix; the desktop entry and the metadata validate.
set -u
build="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
# A relocated install must still work: nothing may point into the first prefix.
mv "$work/first" "$work/moved"
prefix="$work/moved"

for f in bin/quorbis lib/quorbis/quorbis-worth-graph.so \
  share/quorbis/appdata/cover.jpg share/quorbis/appdata/beginmusic.mp3 \
  share/quorbis/appdata/throw.wav "share/quorbis/maps/new york/center.jpg" \
  share/applications/quorbis.desktop share/metainfo/io.github.quorbis.Quorbis.metainfo.xml \
  share/icons/hicolor/scalable/apps/quorbis.svg share/man/man6/quorbis.6 share/man/man6/quorbis-sim.6; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quorbis.png"
  [ -e "$icon" ] || { fail "no ${size}px icon"; continue; }
  # The PNG header's width: the icon is really that size.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  [ "$width" = "$size" ] || fail "${size}px icon is $width wide"
done
# The results graph's module, where the installed game looks for it.
nm -D --defined-only "$prefix/lib/quorbis/quorbis-worth-graph.so" 2>/dev/null |
  grep -q " quorbis_make_worth_graph$" || fail "the graph module has no quorbis_make_worth_graph"
grep -q "@PROJECT_VERSION@" "$prefix/share/man/man6/quorbis.6" && fail "version not filled in"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/quorbis.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.quorbis.Quorbis.metainfo.xml" \
    >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "metainfo"; }
fi

# The installed game, started away from the build folder.
cd "$work"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="quorbis.paths.info=true" XDG_RUNTIME_DIR="$work" \
  "$prefix/bin/quorbis" --quit-after-ms 500 >"$work/run.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "installed game exited with $status: $(cat "$work/run.log")"
grep -q "from $prefix/share/quorbis" "$work/run.log" ||
  fail "installed game did not read its data from $prefix/share/quorbis: $(cat "$work/run.log")"
[ -x "$prefix/bin/quorbis" ] && "$prefix/bin/quorbis" --version | grep -q "^quorbis " ||
  fail "installed --version"

[ "$failures" = 0 ] && echo ok
exit "$failures"
