#!/usr/bin/env bash
# Installs what the game needs, builds the game alone (no tests, benchmarks
# or simulator) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --play
cmake --preset play >/dev/null
cmake --build --preset play
exec ./build/play/bin/quorbis "$@"
