#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package kobu-esp_VERSION_amd64.deb with CPack (a Release
# build for /usr with Debian's hardening flags, stripped, its dependencies
# found by dpkg-shlibdeps) and checks it: its files and control fields, the
# changelog, lintian, appstreamcli and desktop-file-validate
# (tests/package_check.py). Installs what that needs, as scripts/setup.sh
# does. Prints the package's path last.
#
#   scripts/package.sh [BUILD_DIR]      (default: build-package)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-package}

"$here/scripts/setup.sh" package "$build" Release >&2
rm -f "$build"/kobu-esp_*.deb
log=$(mktemp)
if ! (cd "$build" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
deb=$(ls "$build"/kobu-esp_*_amd64.deb)
python3 "$here/tests/package_check.py" "$deb" "$here/packaging/changelog" >&2
echo "$deb"
