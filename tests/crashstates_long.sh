#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The crash-state harness on the long scripted run (tests/test_crashstates.cpp):
# sets of every kind and both modes, View Set, a plan played to its end,
# settings saved twice, two user name changes; every cut point, every write
# torn at every byte. Builds the test in build-tests first. Takes minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-tests}
cmake --build "$build" --target test_crashstates -j"${ESP_JOBS:-$(nproc)}"
rt=$(mktemp -d); chmod 700 "$rt"
export XDG_RUNTIME_DIR=$rt QT_QPA_PLATFORM=offscreen ESP_CRASH_LONG=${ESP_CRASH_LONG:-1}
# No limit on the test function's time; the states are put down in memory
# when /dev/shm is there.
export QTEST_FUNCTION_TIMEOUT=86400000
[ -d /dev/shm ] && TMPDIR=$(mktemp -d -p /dev/shm) && export TMPDIR
time "$build/tests/test_crashstates" everyCutOfTheLongRunLosesNothing
