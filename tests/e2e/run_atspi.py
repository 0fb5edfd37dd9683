#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader meets it, through AT-SPI.

Starts the real program under Xvfb and openbox with a private D-Bus
session and its accessibility bus, plays a covered Letters set by keyboard
(xdotool) and reads everything from the accessibility tree alone: each
item's caption, that no target is in the tree before its response, the
review pass's target and response, the notification of a refused key, and
the Set Summary's table and totals; then checks them against the record
file the set wrote. A second start with fonts at 192 dpi (large text) checks
that the main window, the options window and History fit the 1280 x 1024
screen. Takes about half a minute.

    run_atspi.py PATH/TO/esp

Needs xvfb, openbox, xdotool, x11-utils, imagemagick, dbus (dbus-run-session),
at-spi2-core and python3-pyatspi (Debian's python3). ESP_E2E_KEEP=1 keeps the
work folder (it is always kept when a check fails).
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import records as rec  # noqa: E402
from program import log  # noqa: E402
from xsession import (Display, Desktop, Failure, end_process, missing_tools, verdict,  # noqa: E402
                      wait_until, work_folder)

USER = "A11Y"
ITEMS = 5
TITLE = "LETTERS [ A - Z ]    "
# Keys per item, and the response they leave (letter, colour code). The
# third item is refused once ("123") before it is answered.
PLAN = [
    (["k", "Return", "0", "3", "Return"], ("K", 3)),
    (["0", "6", "Return", "a", "Return"], ("A", 6)),
    (["1", "2", "3", "Return", "z", "Return", "0", "1", "Return"], ("Z", 1)),
    (["m", "Return", "0", "8", "Return"], ("M", 8)),
    (["q", "Return", "0", "5", "Return"], ("Q", 5)),
]
REFUSED_IN = 3  # the item whose first entry is refused


def ini(items_index, guess_mark):
    values = [1, 1, 1, 1, 1, 1, 4095, 1, 3, items_index, 0, 0, '"A"', '"99"', '"1"', '"A"', 0,
              '"%s"' % USER, 0, guess_mark]
    return "".join("%s\r\n" % v for v in values).encode()


def caption(item):
    return "%s [ Item%s of %s ] " % (TITLE, rec.str_form(item), rec.str_form(ITEMS))


class Tree:
    """The program's accessibility tree, read through pyatspi."""

    def __init__(self, pyatspi, pid):
        self.at = pyatspi
        self.pid = pid

    def app(self):
        desktop = self.at.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            try:
                if a is not None and a.get_process_id() == self.pid:
                    a.clearCache()
                    return a
            except Exception:  # an application going away meanwhile
                continue
        return None

    def nodes(self, root=None):
        """(node, role name, name, showing) of every node, depth first."""
        out = []

        def walk(n):
            try:
                role, name = n.getRoleName(), n.name
                showing = n.getState().contains(self.at.STATE_SHOWING)
                count = n.childCount
            except Exception:
                return
            out.append((n, role, name, showing))
            for i in range(count):
                c = n.getChildAtIndex(i)
                if c is not None:
                    walk(c)
        root = root or self.app()
        if root is not None:
            walk(root)
        return out

    def frames(self):
        app = self.app()
        if app is None:
            return []
        return [f for f in (app.getChildAtIndex(i) for i in range(app.childCount)) if f]

    def showing_frames(self, name):
        out = []
        for f in self.frames():
            try:
                if f.name == name and f.getState().contains(self.at.STATE_SHOWING):
                    out.append(f)
            except Exception:
                continue
        return out

    def showing_frame(self, name, cover=None):
        """The frame of that name that shows; with cover True or False, the
        cover's or another (the main window shows under the cover)."""
        for f in self.showing_frames(name):
            if cover is None or self.is_cover(f) == cover:
                return f
        return None

    def is_cover(self, frame):
        return any(role == "tool bar" and name.startswith("Letters A to E")
                   for _, role, name, _ in self.nodes(frame))


def snapshot(tree):
    """What the tree tells of the live item: every node's role, name and
    whether it shows, the caption and the last guess's words left out."""
    lines = []
    for _, role, name, showing in tree.nodes():
        if role == "notification":
            # It says the last guess, once there was one.
            ok = name == "" or name.startswith("Taken: ") or name == "Refused"
            name = "" if ok else "SAYS MORE THAN A GUESS: " + name
            showing = ""
        if CLOCK.match(name):
            name = "CLOCK"  # the minute may turn between two items
        lines.append("%s|%s|%s" % (role, name.replace(caption_of(name), "CAPTION"), showing))
    return lines


CLOCK = re.compile(r"^\d{1,2}:\d{2}( [AP]M)?$")


def caption_of(name):
    m = re.match(r"^(LETTERS .*\[ Item\s*\d+ of\s*\d+ \] )$", name)
    return m.group(1) if m else "\0"


def play_set(tree, desk, chk):
    """The live pass, item by item, read from the tree; returns the captions."""
    seen = []
    first = None
    for item, (keys, _) in enumerate(PLAN, 1):
        want = caption(item)
        frame = wait_until("the cover captioned %r in the tree" % want,
                           lambda: tree.showing_frame(want, cover=True), 15)
        seen.append(frame.name)
        nodes = tree.nodes()
        named = [name for _, _, name, _ in nodes if name.startswith("Target")]
        chk.expect(not named, "item %d: the tree names a target before its response: %r"
                   % (item, named))
        now = snapshot(tree)
        if first is None:
            first = now
        elif now != first:
            diff = [(a, b) for a, b in zip(first, now) if a != b][:3]
            chk.expect(False, "item %d: the tree differs from item 1's under the cover: %r"
                       % (item, diff))
        if item == REFUSED_IN:
            desk.keys(*keys[:4])
            wait_until("the refusal announced", lambda: any(
                role == "notification" and name == "Refused" for _, role, name, _ in
                tree.nodes(frame)), 5)
            keys = keys[4:]
        desk.keys(*keys)
    return seen


def read_review(tree, desk, chk):
    """Each review item's target and response as the main window's tree says them."""
    read = []
    for item in range(1, ITEMS + 1):
        want = caption(item)

        def item_shown():
            if tree.showing_frame(want, cover=True):
                return None
            frame = tree.showing_frame(want, cover=False)
            if frame is None:
                return None
            nodes = [(role, name) for _, role, name, showing in tree.nodes(frame) if showing]
            target = [n for r, n in nodes if r == "image" and n.startswith("Target: ")]
            labels = [n for r, n in nodes if r == "label"]
            return (target, labels) if target else None
        target, labels = wait_until("review item %d in the tree" % item, item_shown, 15)
        m = re.match(r"^Target: ([A-Z]), (\w+)$", target[0])
        chk.expect(m is not None, "review item %d: target named %r" % (item, target[0]))
        response = labels[labels.index("Your response was") + 1] \
            if "Your response was" in labels else None
        colour = labels[labels.index("Your colour selection was") + 1] \
            if "Your colour selection was" in labels else None
        read.append((m.group(1) if m else None, m.group(2) if m else None, response, colour))
        desk.keys("space")
    return read


def read_summary(tree, chk):
    frame = wait_until("the Set Summary in the tree",
                       lambda: tree.showing_frame("Set Summary"), 15)
    said = wait_until("the summary's foot announced", lambda: [
        name for _, role, name, showing in tree.nodes(frame)
        if role == "notification" and showing and name.startswith("Your Totals :")], 10)
    log("the summary announces: %s" % said[0])
    tables = [n for n, role, _, showing in tree.nodes(frame) if role == "table" and showing]
    if not chk.expect(len(tables) == 1, "the Set Summary shows %d tables" % len(tables)):
        return None, []
    t = tables[0].queryTable()
    heads = [t.getColumnDescription(c) for c in range(t.nColumns)]
    rows = [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]
    return heads, rows


def check_set(work, captions, review, heads, rows, chk):
    chk.equal(captions, [caption(i) for i in range(1, ITEMS + 1)], "captions read from the tree")
    with open(os.path.join(work, USER + ".dat"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")[1:1 + ITEMS]
    fields = [[x.strip() for x in line.split(",")] for line in lines]
    for i, (f, r, (_, (letter, code))) in enumerate(zip(fields, review, PLAN), 1):
        chk.equal((r[0], r[1]), (f[rec.F_ESP_IMAGE], f[rec.F_ESP_COLOUR]),
                  "review item %d: target read from the tree vs the record file" % i)
        chk.equal(r[2], letter, "review item %d: response read back" % i)
        chk.equal(r[3], "0%d %s" % (code, rec.COLOURS[code]), "review item %d: colour read back"
                  % i)
    chk.equal(heads[:3], ["Item #", "Actual Display", "Your Selection"], "table headings")
    if not chk.expect("Letter Match" in heads and "Colour Match" in heads, "headings %r" % heads):
        return
    letter, colour = heads.index("Letter Match"), heads.index("Colour Match")
    body = rows[:ITEMS]
    for i, (row, r) in enumerate(zip(body, review), 1):
        chk.equal(row[1], "%s %s" % (r[1], r[0]), "table row %d: the target" % i)
    totals = [row for row in rows if row[0].startswith("Your Totals")]
    chance = [row for row in rows if row[0].startswith("Chance Expectations")]
    if not chk.expect(len(totals) == 1 and len(chance) == 1, "foot rows %r" % rows[ITEMS:]):
        return
    hits = sum(1 for r, (_, (l, _)) in zip(review, PLAN) if r[0] == l)
    colour_hits = sum(1 for r, (_, (_, c)) in zip(review, PLAN) if r[1] == rec.COLOURS[c])
    chk.equal(totals[0][letter], rec.tenths(hits).strip(), "letter total read from the table")
    chk.equal(totals[0][colour], rec.tenths(colour_hits).strip(),
              "colour total read from the table")
    chk.equal(chance[0][letter], rec.tenths(ITEMS / 26).strip(), "letter chance")
    chk.equal(chance[0][colour], rec.tenths(ITEMS / 8).strip(), "colour chance")
    log("summary: %d letter and %d colour hits, as the tree says" % (hits, colour_hits))


def start(binary, work, env):
    out = open(os.path.join(work, "esp.log"), "ab")
    return subprocess.Popen([binary], cwd=work, env=env, stdout=out, stderr=subprocess.STDOUT)


def geometry(desk, title, pid):
    """Where the window of that title is, in the screen's own pixels (the
    tree gives places in pixels of the scaled text)."""
    wid = wait_until("the window %r on the screen" % title, lambda: desk.visible_windows(
        "^%s$" % re.escape(title), pid=pid), 10)[0]
    out = subprocess.run(["xwininfo", "-id", str(wid)], env=desk.env, stdout=subprocess.PIPE,
                         text=True, timeout=20).stdout
    v = dict((k.strip(), n.strip()) for k, n in (line.split(":", 1) for line in
                                                  out.splitlines() if ":" in line))
    return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), int(v["Width"]),
            int(v["Height"]))


def fits(desk, title, pid, chk, screen=(1280, 1024)):
    x, y, w, h = geometry(desk, title, pid)
    chk.expect(x >= 0 and y >= 0 and x + w <= screen[0] and y + h <= screen[1],
               "%s at %d,%d %dx%d is not inside the %dx%d screen" % (title, x, y, w, h, *screen))
    return w, h


def play(pyatspi, desk, binary, work, env, chk):
    proc = start(binary, work, env)
    try:
        tree = Tree(pyatspi, proc.pid)
        wait_until("the main window in the tree",
                   lambda: tree.showing_frame("K.O.B.U.  ESP"), 30)
        time.sleep(0.3)
        desk.keys("alt+l")
        relax = wait_until("the relax prompt in the tree", lambda: [
            name for _, role, name, showing in tree.nodes() if role == "label" and showing
            and name.startswith("Ok. You've set your options")], 10)
        log("relax prompt says: %s" % relax[0][:40])
        desk.keys("r")
        captions = play_set(tree, desk, chk)
        log("live pass: %d items, no target in the tree" % len(captions))
        review = read_review(tree, desk, chk)
        log("review read: %r" % review)
        heads, rows = read_summary(tree, chk)
        if heads:
            check_set(work, captions, review, heads, rows, chk)
        desk.keys("alt+m")
        wait_until("the main-menu screen", lambda: tree.showing_frame("K.O.B.U.  ESP"), 10)
        # Quit: the tree is taken down with the windows, and nothing fails there.
        desk.keys("alt+q")
        wait_until("the program to end after Quit", lambda: proc.poll() is not None, 10)
        chk.equal(proc.returncode, 0, "exit code after Quit")
    finally:
        end_process(proc)


def large_text(pyatspi, desk, binary, work, env, chk):
    """Fonts at 192 dpi: the main window, the options window and History fit."""
    env = dict(env, QT_FONT_DPI="192")
    proc = start(binary, work, env)
    try:
        tree = Tree(pyatspi, proc.pid)
        wait_until("the main window at 192 dpi",
                   lambda: tree.showing_frame("K.O.B.U.  ESP"), 30)
        # The window manager maximises it, then it keeps that size.
        time.sleep(1.0)
        w, _ = fits(desk, "K.O.B.U.  ESP", proc.pid, chk)
        chk.expect(w >= 1200, "the main window is %d wide, not maximised" % w)
        for keys, title in ((("alt+o", "s"), "Options Settings"), (("alt+o", "h"), "History")):
            desk.keys(keys[0])
            time.sleep(0.4)
            desk.keys(keys[1])
            wait_until("%s at 192 dpi in the tree" % title, lambda: [
                n for n, role, name, showing in tree.nodes() if name == title and showing], 15)
            time.sleep(0.5)
            fits(desk, title, proc.pid, chk)
            desk.keys("Escape")
            wait_until("%s to close" % title,
                       lambda: not desk.visible_windows("^%s$" % title, pid=proc.pid), 10)
        log("at 192 dpi the main window, the options window and History fit")
    finally:
        end_process(proc)


def inner(binary):
    import pyatspi
    work = work_folder(binary, "esp-atspi-")
    with open(os.path.join(work, "esp.ini"), "wb") as f:
        f.write(ini(1, 1))
    runtime, tmp, home = (os.path.join(work, n) for n in ("runtime", "tmp", "home"))
    os.mkdir(runtime, 0o700)
    os.mkdir(tmp)
    os.mkdir(home)
    display = Display(log_dir=work)
    chk = rec.Checker()
    error = None
    try:
        display.start()
        desk = Desktop(display)
        env = display.env({"XDG_RUNTIME_DIR": runtime, "TMPDIR": tmp, "HOME": home,
                           "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                           "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
        play(pyatspi, desk, os.path.join(work, "esp"), work, env, chk)
        large_text(pyatspi, desk, os.path.join(work, "esp"), work, env, chk)
    except Failure as e:
        error = str(e)
        Desktop(display).screenshot(os.path.join(work, "failure.png"))
    finally:
        display.stop()
    return verdict("atspi", chk, error, work)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    if os.environ.get("ESP_ATSPI_SESSION") != "1":
        # A D-Bus session of its own, and in it the accessibility bus the
        # program and this script meet on; both end with the run.
        missing = missing_tools() + [t for t in ("dbus-run-session",) if not shutil.which(t)]
        if missing:
            print("atspi: missing tools %s: install xvfb openbox xdotool x11-utils imagemagick "
                  "dbus at-spi2-core python3-pyatspi" % " ".join(missing))
            return 1
        env = dict(os.environ, ESP_ATSPI_SESSION="1")
        for k in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(k, None)
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                               binary], env=env, timeout=240).returncode
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("atspi: this python (%s) has no pyatspi: install python3-pyatspi and run Debian's "
              "python3" % sys.executable)
        return 1
    return inner(binary)


if __name__ == "__main__":
    sys.exit(main())
