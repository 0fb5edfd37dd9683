#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program, waits for the X server to map its window with the given
# title, prints "ms=... hwm_kib=..." (start-up and peak resident memory at
# that moment) and ends it. Needs DISPLAY and a built bench/waitmap.
# Usage: bench/launch_until_shown.sh TITLE COMMAND...
set -euo pipefail
title=${1:?title}; shift
build=${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}
exec "$build/bench/waitmap" "$title" -- "$@"
