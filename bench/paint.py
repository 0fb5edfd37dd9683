#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""On-screen benchmark: how soon a key's next item, and an Events picture
after its due time, reach the screen, against a bare Qt window in the same
run; CPU per item change.

    bench/paint.py BUILD_DIR [--sets N] [--events N]

Black-box: one Xvfb display (1920x1080) with openbox; keys go in through
XTest and the screen is read through XShm by build/bench/screenprobe, which
answers the ms from the key press to the first changed pixel of the screen.
The floor is build/bench/bare_letter, a maximized Qt Widgets window that
changes a 600-pixel QLabel letter on each key. The Events due times come from
the program's own esp.timing trace (the same monotonic clock as the probe),
the on-screen moment from the probe. Menus, the relax prompt and the caption
waits go through xdotool, as in the end-to-end test.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from xsession import Display, Desktop, wait_until  # noqa: E402

APP_TITLE = "K.O.B.U.  ESP"
TESTS = [("Letters", "l"), ("Numbers", "n"), ("Symbols", "s"), ("Polygons", "p")]


def ini(cover, items_index, events_show=0):
    # colour, cover, scoring off (every key answers), mouse bars off, clock off,
    # sounds off, symbols 2 7 11, ranges, items, no time limit, Events show.
    values = [1, cover, 0, 0, 0, 0, 1090, 1, 3, items_index, 0, events_show, '"A"', '"99"', '"1"',
              '"A"', 0, '"BENCH"']
    return "".join(str(v) + "\r\n" for v in values).encode()


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def pct(values, q):
    s = sorted(values)
    if not s:
        return float("nan")
    k = (len(s) - 1) * q
    lo = int(k)
    hi = min(lo + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (k - lo)


class Probe:
    def __init__(self, binary, env):
        self.proc = subprocess.Popen([binary], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().strip()

    def key(self, name):
        return float(self.ask("key " + name))

    def stop(self):
        self.ask("quit") if self.proc.poll() is None else None
        self.proc.wait()


class Bench:
    def __init__(self, build, work, display):
        self.build, self.work, self.display = build, work, display
        self.desk = Desktop(display)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, 0o700, exist_ok=True)
        os.makedirs(os.path.join(work, "tmp"), exist_ok=True)
        self.env = display.env({"XDG_RUNTIME_DIR": runtime, "TMPDIR": os.path.join(work, "tmp"),
                                "HOME": work, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                                "QT_LOGGING_RULES": "esp.timing.debug=true"})
        self.probe = Probe(os.path.join(build, "bench", "screenprobe"), self.env)

    def active_title(self):
        return self.desk.active()[1]

    def wait_title(self, test, what, timeout=10):
        return wait_until(what, lambda: test(self.active_title()), timeout)

    # The floor: started once, brought to the front for a block of keys
    # after each of the program's sets, so both meet the same machine load.
    def start_floor(self):
        self.floor_proc = subprocess.Popen([os.path.join(self.build, "bench", "bare_letter")],
                                           env=self.env)
        self.wait_title(lambda t: t == "bare floor", "the floor window")
        self.floor_wid = wait_until("the floor window id", lambda: self.desk.visible_windows(
            "^bare floor$", pid=self.floor_proc.pid), 10)[0]
        self.floor_keys, self.floor_cpu_ticks = [], 0

    def floor_block(self, keys):
        self.desk.xdo("windowactivate", "--sync", self.floor_wid)
        self.wait_title(lambda t: t == "bare floor", "the floor window in front")
        time.sleep(0.2)
        self.probe.key("space")
        c0 = cpu_ticks(self.floor_proc.pid)
        self.floor_keys += [self.probe.key("space") for _ in range(keys)]
        self.floor_cpu_ticks += cpu_ticks(self.floor_proc.pid) - c0

    def floor_cpu_ms(self):
        return self.floor_cpu_ticks * 1000.0 / os.sysconf("SC_CLK_TCK") / len(self.floor_keys)

    def stop_floor(self):
        self.floor_proc.terminate()
        self.floor_proc.wait()

    def to_program(self):
        wid = wait_until("the main window", lambda: self.desk.visible_windows(
            "^K.O.B.U.  ESP$", pid=self.proc.pid), 10)[0]
        self.desk.xdo("windowactivate", "--sync", wid)
        self.wait_title(lambda t: t == APP_TITLE, "the main window in front")
        time.sleep(0.2)

    # The program.
    def start(self, ini_bytes):
        with open(os.path.join(self.work, "esp.ini"), "wb") as f:
            f.write(ini_bytes)
        log = open(os.path.join(self.work, "esp.log"), "ab")
        self.log_start = os.path.getsize(os.path.join(self.work, "esp.log"))
        self.proc = subprocess.Popen([os.path.join(self.work, "esp")], cwd=self.work, env=self.env,
                                     stdout=log, stderr=subprocess.STDOUT)
        self.wait_title(lambda t: t == APP_TITLE, "the main window", 20)
        time.sleep(1.0)  # the start-up picture goes, the sounds load

    def stop(self):
        self.proc.terminate()
        self.proc.wait()

    def begin_set(self, access):
        self.wait_title(lambda t: t == APP_TITLE, "the main-menu screen")
        self.desk.keys("alt+" + access)
        self.wait_title(lambda t: t not in (APP_TITLE, "") and " [ Item" not in t,
                        "the relax prompt")
        self.desk.keys("r")
        self.wait_title(lambda t: " [ Item 1 of" in t, "item 1")
        time.sleep(0.3)

    def typed_sets(self, cover, sets):
        """Per test: live latencies, review latencies; and CPU ms per item."""
        self.start(ini(cover, 3))
        live, review = {}, {}
        items, cpu, c0 = 0, 0, cpu_ticks(self.proc.pid)
        try:
            for name, access in TESTS:
                live[name], review[name] = [], []
                for _ in range(sets):
                    self.begin_set(access)
                    live[name] += [self.probe.key("space") for _ in range(19)]
                    # The 20th key brings the review pass's first item.
                    review[name] += [self.probe.key("space") for _ in range(20)]
                    self.desk.keys("space")  # the last review item ends the set
                    items += 39
                    cpu += cpu_ticks(self.proc.pid) - c0
                    self.wait_title(lambda t: t == APP_TITLE, "the main-menu screen")
                    self.floor_block(20)
                    self.to_program()
                    c0 = cpu_ticks(self.proc.pid)
            cpu = cpu * 1000.0 / os.sysconf("SC_CLK_TCK") / items
            return live, review, cpu
        finally:
            self.stop()

    def idle_key(self):
        """A key on the main-menu screen, which shows nothing new."""
        self.start(ini(0, 0))
        try:
            return float(self.probe.ask("key space"))
        finally:
            self.stop()

    def events(self, count):
        """ms from each Events picture's due time to its first pixel on screen."""
        self.start(ini(0, 2 if count > 5 else 1))
        late = []
        try:
            self.desk.keys("alt+e")
            self.wait_title(lambda t: t not in (APP_TITLE, "") and " [ Item" not in t,
                            "the relax prompt")
            self.desk.keys("r")
            for item in range(1, count + 1):
                self.wait_title(lambda t: "[ Item %d of" % item in t, "event item %d" % item, 40)
                time.sleep(0.5)
                seen = int(self.probe.ask("watch 29000"))
                if seen < 0:
                    continue
                due = self.due_times()
                before = [d for d in due if d <= seen]
                if before:
                    late.append((seen - max(before)) / 1e6)
            return late
        finally:
            self.stop()

    def due_times(self):
        out = []
        with open(os.path.join(self.work, "esp.log"), "rb") as f:
            f.seek(self.log_start)
            for line in f.read().decode(errors="replace").splitlines():
                if "event due" in line:
                    ms = float(line.split("event due", 1)[1].split("ms", 1)[0])
                    out.append(int(ms * 1e6))
        return out


def row(name, got, floor, goal50, goal99):
    g = [v for v in got if v >= 0]
    p50, p99 = pct(g, 0.5), pct(g, 0.99)
    f50, f99 = pct(floor, 0.5), pct(floor, 0.99)
    ok = p50 <= goal50 * f50 and p99 <= goal99 * f99
    print("| %-22s | %4d | %6.2f / %6.2f | %6.2f / %6.2f | %4.2f / %4.2f | %s |" % (
        name, len(g), p50, p99, f50, f99, p50 / f50, p99 / f99, "met" if ok else "NOT met"))


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--sets", type=int, default=1, help="sets of 20 items per test and cover")
    a.add_argument("--events", type=int, default=10, help="Events items (30 s each)")
    args = a.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="esp-paint-")
    shutil.copy2(os.path.join(build, "esp"), os.path.join(work, "esp"))
    for n in os.listdir(build):
        if n.endswith((".wav", ".hlp")):
            shutil.copy2(os.path.join(build, n), work)
    display = Display(size="1920x1080", log_dir=work)
    display.start()
    b = Bench(build, work, display)
    try:
        poll = float(b.probe.ask("poll"))
        results = {}
        b.start_floor()
        for cover in (0, 1):
            results[cover] = b.typed_sets(cover, args.sets)
        floor, floor_cpu = b.floor_keys, b.floor_cpu_ms()
        b.stop_floor()
        idle = b.idle_key()
        late = b.events(args.events) if args.events else []
    finally:
        b.probe.stop()
        display.stop()
    print("method: XTest key -> first changed pixel of the 1920x1080 screen read through XShm "
          "(one read %.2f ms); floor: bare Qt window, 600-px QLabel letter per key, "
          "20 keys after each of the program's sets; same display, same run" % poll)
    print("| %-22s | %4s | %-15s | %-15s | %-11s | goal |" % (
        "key -> next item", "n", "ours p50 / p99", "floor p50 / p99", "ratio"))
    for cover in (0, 1):
        live, review, _ = results[cover]
        for name, _ in TESTS:
            row("%s %s" % (name, "covered" if cover else "uncovered"), live[name], floor, 1.3, 1.5)
    for cover in (0, 1):
        allrev = sum(results[cover][1].values(), [])
        row("review pass (%s)" % ("covered sets" if cover else "uncovered sets"), allrev, floor,
            1.3, 1.5)
    cpu = (results[0][2] + results[1][2]) / 2
    print("CPU per item change: ours %.2f ms, floor %.2f ms (from /proc utime+stime)" % (cpu, floor_cpu))
    print("key that changes nothing (main-menu screen): %s" % (
        "no pixel changed within 3 s" if idle < 0 else "screen changed after %.2f ms" % idle))
    if late:
        print("Events picture on screen after its due time: n %d, p50 %.2f ms, p99 %.2f ms, "
              "max %.2f ms (goal p99 <= 8 ms: %s)" % (
                  len(late), pct(late, 0.5), pct(late, 0.99), max(late),
                  "met" if pct(late, 0.99) <= 8 else "NOT met"))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
