#!/usr/bin/env bash
# Installs the Debian packages that are missing.
#
#   scripts/install-deps.sh          everything: the game, its tests, benchmarks and CI tools
#   scripts/install-deps.sh --play   only what building and running the game needs
#
# Run as root to install; as another user it lists what is missing and the
# one command that installs it.
set -euo pipefail
play=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libgl-dev nlohmann-json3-dev
  libsdl2-dev libmpg123-dev libxcb1-dev libcli11-dev libjpeg-dev
  fonts-liberation fonts-dejavu-core fonts-noto-color-emoji
  lame
)
tests=(
  clang-format clang clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 xvfb xauth xdotool openbox x11-utils
  desktop-file-utils appstream
)
case "${1:-}" in
  --play) packages=("${play[@]}") ;;
  "" | --all) packages=("${play[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [--play | --all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
