#!/usr/bin/env bash
# Start-up to the main window shown, and peak memory, against a minimal Qt
# Widgets program measured in the same run, on a private Xvfb display.
# Usage: bench/startup.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
n=95; while [ -e /tmp/.X$n-lock ]; do n=$((n+1)); done
export DISPLAY=:$n
rt=$(mktemp -d); chmod 700 "$rt"; export XDG_RUNTIME_DIR=$rt
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
trap 'kill $xpid 2>/dev/null; rm -rf "$rt"' EXIT
sleep 1
work=$(mktemp -d)
cp "$build/esp" "$work/" ; cp "$build"/*.wav "$build"/*.hlp "$work/" 2>/dev/null || true
cd "$work"
runs=${RUNS:-15}
hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/t.json" \
  "$here/launch_until_shown.sh 'minimal floor' $build/bench/minimal_window" \
  "$here/launch_until_shown.sh 'K.O.B.U.  ESP' $work/esp" >/dev/null 2>&1 || \
hyperfine --warmup 2 --runs "$runs" --export-json "$work/t.json" \
  "$here/launch_until_shown.sh 'minimal floor' $build/bench/minimal_window" \
  "$here/launch_until_shown.sh 'K.O.B.U.  ESP' $work/esp" >/dev/null
for which in floor esp; do
  : > "$work/$which.hwm"
done
for i in $(seq 5); do
  HWM_LOG=$work/floor.hwm "$here/launch_until_shown.sh" 'minimal floor' "$build/bench/minimal_window"
  HWM_LOG=$work/esp.hwm "$here/launch_until_shown.sh" 'K.O.B.U.  ESP' "$work/esp"
done
python3 - "$work" <<'PY'
import json, statistics, sys
w = sys.argv[1]
r = json.load(open(f"{w}/t.json"))["results"]
floor, esp = r[0], r[1]
med = lambda x: statistics.median(x["times"]) * 1000
mem = lambda f: statistics.median(int(l) for l in open(f) if l.strip())
fm, em = mem(f"{w}/floor.hwm"), mem(f"{w}/esp.hwm")
print(f"start-up to window shown: floor {med(floor):.1f} ms, esp {med(esp):.1f} ms, ratio {med(esp)/med(floor):.2f} (goal <= 1.2)")
print(f"peak memory: floor {fm/1024:.1f} MiB, esp {em/1024:.1f} MiB, ratio {em/fm:.2f} (goal <= 1.3)")
PY
rm -rf "$work"
