#!/usr/bin/env bash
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

echo "== test suite"
count "$here/build-tests"
if [ "${ESP_QUICK:-0}" = 1 ]; then echo "tests: $passed passed, 0 failed"; exit 0; fi

echo "== test suite under ASan and UBSan"
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DESP_SANITIZE=ON \
      -DESP_WERROR=ON -DESP_BENCH=OFF -DESP_E2E=OFF >/dev/null
cmake --build "$here/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 count "$here/build-asan"

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DESP_FUZZ=ON -DESP_WERROR=ON -DESP_TESTS=OFF -DESP_BENCH=OFF >/dev/null
cmake --build "$here/build-fuzz" -j"$jobs"
seconds=${ESP_FUZZ_SECONDS:-30}
for f in "$here"/build-fuzz/fuzz/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  echo "-- $name for ${seconds}s"
  # New inputs go to a scratch folder; the committed seeds are only read.
  scratch=$(mktemp -d)
  seeds=()
  [ -d "$here/fuzz/corpus/$name" ] && seeds=("$here/fuzz/corpus/$name")
  (cd "$scratch" && ASAN_OPTIONS=detect_leaks=0 "$f" -max_total_time="$seconds" -max_len=65536 \
      -print_final_stats=0 "$scratch" "${seeds[@]}" 2>&1 | tail -n 2)
  rm -rf "$scratch"
done
fuzzed=$(find "$here/build-fuzz/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | wc -l)
echo "fuzz: $fuzzed targets, no crash"

echo "== Debian package"
# As a user makes it (the README's command), then checked: its files and
# fields, lintian, appstreamcli, desktop-file-validate, man.
"$here/scripts/package.sh" "$here/build-package"
echo "tests: $((passed + fuzzed + 1)) passed, 0 failed"
