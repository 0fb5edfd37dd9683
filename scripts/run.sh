#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds the program and starts it; arguments go to the
# program (scripts/run.sh --version, scripts/run.sh --help).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" run "$here/build" Release esp >&2
exec "$here/build/esp" "$@"
