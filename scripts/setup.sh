#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what one purpose needs on Debian 12 (apt-get, through sudo when
# not root) and builds for it.
#
#   scripts/setup.sh PURPOSE [BUILD_DIR] [BUILD_TYPE] [TARGET...]
#
# PURPOSE is run (build and start the program), test (the test suite, the
# sanitizer build, the end-to-end test and the fuzz targets), bench (the
# benchmarks) or package (the Debian package: a Release build for /usr with
# Debian's hardening flags, see scripts/package.sh). With TARGETs only those
# are built; otherwise everything the build folder is configured for.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
purpose=${1:?usage: scripts/setup.sh run|test|bench|package [build-dir] [build-type] [target...]}
build=${2:-$here/build}
type=${3:-Release}
shift $(( $# < 3 ? $# : 3 ))

# Every package the build and the program use directly, named even when
# another one would bring it: compilers and build tools, Qt's libraries,
# its code generators and its window-system and sound plug-ins, the Boost
# headers, OpenSSL's libcrypto (the sealed log's SHA-256), and the fonts the
# stage windows are drawn in. libgl-dev stays:
# Qt6Gui's CMake files will not configure without its GL/gl.h. lupdate and
# lrelease (qt6-l10n-tools) make the translations; qt6-translations-l10n
# has Qt's own texts (its buttons and standard dialogs) in those languages.
# The station link's module uses Qt Network (in qt6-base-dev) with its TLS
# backend and OpenSSL's libcrypto (libssl-dev) for its keys and pairing.
run_packages=(cmake ninja-build g++ pkgconf
  qt6-base-dev qt6-base-dev-tools libqt6core6 libqt6gui6 libqt6widgets6
  libqt6concurrent6 libqt6network6 libssl-dev
  qt6-multimedia-dev libqt6multimedia6
  qt6-l10n-tools qt6-translations-l10n
  libgl-dev
  libboost-dev libboost-math-dev
  libssl-dev libssl3
  fonts-liberation fonts-dejavu-core)
# The tests: Qt's test library, clang with libFuzzer and the sanitizer
# runtimes, llvm-symbolizer for their reports, python3 for the end-to-end
# test, and what it drives the program with (a virtual X server, a window
# manager, keys and clicks, window properties, screenshots), and the desktop
# entry's and the metainfo's validators, man and zsh for the manual page and
# the completions; clang-format and git for the check that every source file
# keeps the project's format; and for the run that reads the program as a
# screen reader does, a D-Bus session (dbus-run-session), the accessibility
# bus and registry, and Python's client of it.
test_packages=("${run_packages[@]}" libqt6test6 clang-format git
  clang libclang-rt-14-dev llvm python3
  xvfb openbox xdotool x11-utils imagemagick desktop-file-utils appstream man-db zsh
  dbus-daemon at-spi2-core python3-pyatspi)
# The Debian package: dpkg-shlibdeps and dpkg-buildflags (dpkg-dev) for
# CPack, and the checks of what it made: lintian, appstreamcli, the desktop
# entry's validator, man.
package_packages=("${run_packages[@]}" python3 dpkg-dev lintian appstream desktop-file-utils
  man-db)
# The benchmarks: whole-command timing, and the X libraries the black-box
# benchmarks send keys, read the screen and watch windows appear with.
bench_packages=("${test_packages[@]}" hyperfine libx11-dev libxext-dev libxtst-dev)

case $purpose in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  bench) packages=("${bench_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  *) echo "scripts/setup.sh: unknown purpose '$purpose' (run, test, bench or package)" >&2; exit 2 ;;
esac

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

# A program-only build needs no tests, benchmarks or fuzz targets configured.
options=()
[ "$purpose" = run ] && options=(-DESP_TESTS=OFF -DESP_BENCH=OFF)
# The tests hold the code to no warnings; a user's own build is not.
[ "$purpose" = test ] && options=(-DESP_WERROR=ON)
# The package: installed under /usr, built with the flags Debian builds its
# own packages with, every hardening feature on.
if [ "$purpose" = package ]; then
  flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  options=(-DESP_TESTS=OFF -DESP_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
    "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_MODULE_LINKER_FLAGS=$(flags LDFLAGS)")
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"${ESP_JOBS:-$(nproc)}" "${targets[@]}"
