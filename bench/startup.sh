#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the main window shown, and peak memory, against a minimal Qt
# Widgets program measured in the same run, on a private Xvfb display. One
# watcher (bench/waitmap) starts both programs in turn and stops the clock
# at the X server's MapNotify of each one's window.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (DISPLAY_NUMBER picks the display)
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
runs=${2:-${RUNS:-20}}
[ -x "$build/bench/waitmap" ] || { echo "startup.sh: $build/bench/waitmap not built (needs libx11-dev)" >&2; exit 1; }
n=${DISPLAY_NUMBER:-95}
if [ -z "${DISPLAY_NUMBER:-}" ]; then while [ -e /tmp/.X$n-lock ]; do n=$((n+1)); done; fi
export DISPLAY=:$n
rt=$(mktemp -d); chmod 700 "$rt"; export XDG_RUNTIME_DIR=$rt
work=$(mktemp -d)
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
trap 'kill $xpid 2>/dev/null; rm -rf "$rt" "$work"' EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.05; done
# The program runs from a folder of its own, as installed, with its sounds
# and help beside it and a fresh home.
cp "$build/esp" "$work/"; cp "$build"/*.wav "$build"/*.hlp "$work/" 2>/dev/null || true
cp "$build"/*.so "$work/" 2>/dev/null || true
mkdir -p "$work/home"
cd "$work"
HOME=$work/home "$build/bench/waitmap" --runs "$runs" \
  'minimal floor' -- "$build/bench/minimal_window" ::: \
  'K.O.B.U.  ESP' -- "$work/esp"
echo "goals: start-up ratio <= 1.2, peak memory ratio <= 1.3"
