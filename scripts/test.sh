#!/usr/bin/env bash
# Sets everything up and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-tests
"$here/scripts/setup.sh" "$build" RelWithDebInfo
export QT_QPA_PLATFORM=offscreen
rt=$(mktemp -d); chmod 700 "$rt"; export XDG_RUNTIME_DIR=$rt
cd "$build"
ctest --output-on-failure -j"$(nproc)"
