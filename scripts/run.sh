#!/usr/bin/env bash
# Sets everything up and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" Release
exec "$here/build/esp"
