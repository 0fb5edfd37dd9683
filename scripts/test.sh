#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test headless: the test suite, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# targets for a bounded time, and the Debian package built and checked.
# ESP_QUICK=1 runs the plain suite only. The plain suite includes the
# end-to-end test under Xvfb and openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

"$here/scripts/setup.sh" test "$here/build-tests" RelWithDebInfo
export QT_QPA_PLATFORM=offscreen
rt=$(mktemp -d); chmod 700 "$rt"; export XDG_RUNTIME_DIR=$rt
jobs=${ESP_JOBS:-$(nproc)}

passed=0
count() { # runs ctest in a build folder and adds up what passed
  local log; log=$(mktemp)
  (cd "$1" && ctest --output-on-failure -j"$jobs") | tee "$log"
  local n; n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  passed=$((passed + ${n:-0}))
  rm -f "$log"
}

echo "== source format"
# Every C++ file of the project keeps .clang-format; a file that drifts fails
# the run, the quick one too.
(cd "$here" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)
echo "source format: every file as .clang-format has it"
# Every source file names its licence in its first lines.
unlicensed=$(cd "$here" && git ls-files '*.cpp' '*.h' '*.py' '*.sh' '*.cmake' '*CMakeLists.txt' \
  .ci/run bench/run | while read -r f; do
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
  done)
if [ -n "$unlicensed" ]; then
  echo "no SPDX-License-Identifier line in the first 3 lines of:" $unlicensed >&2
  exit 1
fi
echo "source licence: every file has its SPDX line"

echo "== test suite"
count "$here/build-tests"
if [ "${ESP_QUICK:-0}" = 1 ]; then echo "tests: $passed passed, 0 failed"; exit 0; fi

# The sanitizer suite and the fuzz targets through the presets a developer
# uses (CMakePresets.json: build-asan, build-fuzz).
echo "== test suite under ASan and UBSan"
(cd "$here" && cmake --preset asan >/dev/null)
cmake --build "$here/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 count "$here/build-asan"

echo "== fuzz targets, ${ESP_FUZZ_SECONDS:-30} s each"
(cd "$here" && cmake --preset fuzz -DESP_FUZZ_SECONDS="${ESP_FUZZ_SECONDS:-30}" >/dev/null)
cmake --build "$here/build-fuzz" -j"$jobs"
count "$here/build-fuzz"

echo "== Debian package"
# As a user makes it (the README's command), then checked: its files and
# fields, lintian, appstreamcli, desktop-file-validate, man.
"$here/scripts/package.sh" "$here/build-package"
echo "tests: $((passed + 1)) passed, 0 failed"
