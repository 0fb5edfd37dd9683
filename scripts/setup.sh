#!/usr/bin/env bash
# Installs what the program needs on Debian 12 (apt-get, through sudo when
# not root) and builds it. Usage: scripts/setup.sh [build-dir] [build-type]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
type=${2:-Release}
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-charts-dev
          libboost-math-dev fonts-liberation libgl1-mesa-dev)
# Extra packages a caller needs (the test script adds the fuzzing toolchain
# and what the end-to-end test drives the program with).
read -r -a extra <<< "${ESP_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$build" -j"$(nproc)"
