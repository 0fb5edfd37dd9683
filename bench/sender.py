#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""On-screen benchmark of a station pair on loopback: how soon after the
participant's item starts the sender's picture of it reaches the sender's
screen. Goal: within a frame (16.7 ms), p99.

    bench/sender.py BUILD_DIR [--sets N]

Two copies of the program (build/esp with esp_station.so beside it) pair as
in the end-to-end test, each on its own Xvfb display, and play covered
Letters telepathy sets of 20. For items 2 to 20 of each set:
  - the participant's item start is the moment its copy hands the item's
    caption ("[ Item N of 20 ]") to the window system, from its own
    esp.timing trace (CLOCK_MONOTONIC): the item is up and takes keys;
  - the sender's picture on screen is the first changed pixel of the
    experimenter's display, read through XShm by build/bench/screenprobe
    (the same clock), armed before the participant's last key of the
    previous item.
The floor is the sender window's own paint: from its copy's trace of the
sender caption to the same first pixel, the part no link can remove.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
import run_stations as rs  # noqa: E402
from paint import Probe, pct  # noqa: E402
from xsession import Failure  # noqa: E402

ITEMS = 20
FRAME_MS = 1000.0 / 60
LETTERS = "abcdefghijklmnopqrst"
ITEM_CAPTION = re.compile(r"\[ Item +(\d+) of +%d \] *: caption handed to the window system "
                          r"([\d.]+) ms" % ITEMS)
SENDER_CAPTION = re.compile(r"Sender: item (\d+) of %d: caption handed to the window system "
                            r"([\d.]+) ms" % ITEMS)

REVEAL = re.compile(r"reveal set=(\S+) item=(\d+) image=(\S+) colour=(\d+) ")


def ini(user, mode):
    """As the end-to-end test's, with 20 items a set."""
    values = [1, 1, 1, 1, 1, 1, rs.MASK, 1, 3, 3, 0, 0, '"A"', '"99"', '"1"', '"A"', 0,
              '"%s"' % user, mode]
    return "".join(str(v) + "\r\n" for v in values).encode()


class Station(rs.Station):
    """A copy that traces its timing into its esp.log."""

    settings = staticmethod(ini)

    def __init__(self, binary, role, user):
        super().__init__(binary, role, user)
        self.env["QT_LOGGING_RULES"] = "esp.timing.debug=true"

    def trace_from(self, offset):
        with open(os.path.join(self.work, "esp.log"), "rb") as f:
            f.seek(offset)
            return f.read().decode(errors="replace")

    def trace_size(self):
        return os.path.getsize(os.path.join(self.work, "esp.log"))


def first(pattern, text, item):
    for m in pattern.finditer(text):
        if int(m.group(1)) == item:
            return float(m.group(2))
    return None


def one_set(exp, par, probe, chk):
    """Per item: (ms from the participant's item start to the sender's first
    pixel, ms from the sender caption to that pixel)."""
    out = []
    p = rs.Program(par.desk, par.binary, par.work, par.env)
    p.proc = par.proc
    p.main = par.window("^K.O.B.U.  ESP$")
    par.desk.xdo("windowactivate", "--sync", p.main, check=False)
    p.wait_main_menu(20)
    p.stage = rs.measure_main(par.desk, p.main)
    p.menu("l")
    p.wait_active("the relax prompt", lambda w, t: w != p.main and t != rs.APP_TITLE and
                  " [ Item" not in t and "station" not in t)
    par.desk.keys("r")
    for item in range(1, ITEMS + 1):
        p.wait_item(rs.TITLE_LETTERS, item, ITEMS, covered=True, timeout=20)
        exp.window("^Sender: item %d of %d$" % (item, ITEMS))
        time.sleep(0.25)  # both screens still
        par.desk.keys(LETTERS[item - 1], "Return", "0", "1")
        if item == ITEMS:
            par.desk.keys("Return")
            break
        time.sleep(0.25)
        marks = (par.trace_size(), exp.trace_size())
        probe.proc.stdin.write("watch 3000\n")
        probe.proc.stdin.flush()
        time.sleep(0.15)  # the probe has read its base picture
        par.desk.keys("Return")
        seen = int(probe.proc.stdout.readline().strip())
        time.sleep(0.2)
        start = first(ITEM_CAPTION, par.trace_from(marks[0]), item + 1)
        sender = first(SENDER_CAPTION, exp.trace_from(marks[1]), item + 1)
        if start is None or sender is None:
            chk.expect(False, "item %d: item start %s, sender caption %s"
                       % (item + 1, start, sender))
            continue
        out.append((item + 1, seen, start, sender))
    for item in range(1, ITEMS + 1):  # the review pass
        p.wait_item(rs.TITLE_LETTERS, item, ITEMS, covered=False, timeout=20)
        par.desk.keys("space")
    p.wait_active("the Set Summary", lambda w, t: t.startswith("Set Summary"))
    # An item whose target is the one before it (the same letter in the same
    # colour) changes no pixel of the sender's screen: it is left out.
    drawn = targets(exp)
    kept, same = [], 0
    for item, seen, start, sender in out:
        if drawn.get(item) == drawn.get(item - 1) and drawn.get(item):
            same += 1
            continue
        if chk.expect(seen >= 0, "item %d: no pixel of the sender's screen changed" % item):
            kept.append((seen / 1e6 - start, seen / 1e6 - sender))
    return kept, same


def targets(exp):
    """The last set's targets, item -> (image, colour), from the experimenter's log."""
    sets = {}
    with open(os.path.join(exp.work, exp.user + ".log"), errors="replace") as f:
        for line in f:
            m = REVEAL.match(line)
            if m:
                sets.setdefault(m.group(1), {})[int(m.group(2))] = (m.group(3), m.group(4))
    return list(sets.values())[-1] if sets else {}


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--sets", type=int, default=2, help="telepathy sets of 20 items")
    args = a.parse_args()
    binary = os.path.join(os.path.abspath(args.build), "esp")
    probe_bin = os.path.join(os.path.abspath(args.build), "bench", "screenprobe")
    tempfile.tempdir = tempfile.mkdtemp(prefix="esp-bench-sender-")
    chk = rs.rec.Checker()
    exp = Station(binary, "experimenter", "LAB")
    par = Station(binary, "participant", "PART")
    probe = Probe(probe_bin, exp.env)
    got, same = [], 0
    try:
        for _ in range(args.sets):
            rs.pair(exp, par, 2, rs.free_port(), chk)
            kept, unchanged = one_set(exp, par, probe, chk)
            got += kept
            same += unchanged
            par.stop()
            exp.stop()
        poll = float(probe.ask("poll"))
    except Failure as e:
        print("bench/sender.py: %s" % e)
        return 1
    finally:
        probe.stop()
        exp.close()
        par.close()
    for f in chk.failures:
        print("bench/sender.py: %s" % f)
    if not got:
        print("bench/sender.py: no item measured")
        return 1
    late = [g[0] for g in got]
    floor = [g[1] for g in got]
    load = os.getloadavg()[0]
    print("method: participant's item start (its caption handed to the window system, its "
          "esp.timing trace) -> first changed pixel of the experimenter's 1280x1024 Xvfb screen "
          "through XShm (one read %.2f ms); loopback TLS link; load %.2f; %d items left out, "
          "their target the one before" % (poll, load, same))
    print("| %-30s | %3s | %7s | %7s | %7s |" % ("", "n", "p50 ms", "p99 ms", "max ms"))
    for name, v in (("item start -> sender's picture", late),
                    ("floor: sender caption -> pixel", floor)):
        print("| %-30s | %3d | %7.2f | %7.2f | %7.2f |" % (name, len(v), pct(v, 0.5),
                                                          pct(v, 0.99), max(v)))
    ok = pct(late, 0.99) <= FRAME_MS and not chk.failures
    print("goal: p99 within a frame (%.1f ms): %s" % (FRAME_MS, "met" if ok else "NOT met"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
