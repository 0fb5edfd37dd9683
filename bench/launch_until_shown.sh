#!/usr/bin/env bash
# Starts a program, waits until its window with the given title is visible,
# records the peak resident memory in kB, and ends it. Needs DISPLAY.
set -u
title=$1; shift
"$@" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 2000); do
  xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && break
  sleep 0.005
done
hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null)
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
echo "${hwm:-0}" >> "${HWM_LOG:-/dev/null}"
