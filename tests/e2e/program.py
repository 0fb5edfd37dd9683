# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a person meets it: its windows, menus and prompts."""

import subprocess
import time

from xsession import Failure, end_process, wait_until
from stage import measure_main, verify_cover, twips, WHITE
from records import str_form, COLOURS

COLOUR_NAMES = COLOURS[1:]

APP_TITLE = "K.O.B.U.  ESP"
SUMMARY = "Set Summary"
OPTIONS = "Options Settings"
USERNAME = "CHANGE USERNAME"
INVALID = "Invalid Input"
# The eight colours by index 1..8.
PALETTE = [(0, 0, 0), (128, 128, 0), (0, 0, 255), (255, 0, 255), (0, 255, 0), (255, 0, 0),
           (255, 255, 0), (128, 128, 128)]


def caption(title, item, count):
    return "%s [ Item%s of %s ] " % (title, str_form(item), str_form(count))


def log(message):
    print("[%7.2f] %s" % (time.monotonic() - log.start, message), flush=True)


log.start = time.monotonic()


class Program:
    def __init__(self, desk, binary, work, env):
        self.desk, self.binary, self.work, self.env = desk, binary, work, env
        self.proc = None
        self.main = None
        self.cover = None
        self.stage = None
        self.shown = []   # per set played, the target colours its review drew
        self.last_menu = ""

    def start(self):
        self.proc = self.launch("esp")
        wid, _ = self.wait_active("the main window", lambda w, t: t == APP_TITLE, 20)
        self.main = wid
        # The start-up picture goes once the main window is active.
        wait_until("the start-up picture to go",
                   lambda: self.desk.visible_windows("", pid=self.proc.pid) == [self.main], 10)
        self.stage = measure_main(self.desk, self.main)
        log("main window 0x%x, %r" % (self.main, self.stage))

    def launch(self, log_name, args=()):
        with open("%s/%s.log" % (self.work, log_name), "ab") as out:
            return subprocess.Popen([self.binary] + list(args), cwd=self.work, env=self.env,
                                    stdout=out, stderr=subprocess.STDOUT)

    def hand_over_history(self, files, timeout=10):
        """esp --history FILES as a second copy: (exit code, what it printed)."""
        done = subprocess.run([self.binary, "--history"] + list(files), cwd=self.work,
                              env=self.env, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout + done.stderr

    def ended(self):
        return self.proc.poll() is not None

    def stop(self):
        end_process(self.proc)

    # Windows.
    def wait_active(self, what, test, timeout=10):
        """Waits until the active window satisfies test(wid, title); fails at
        once if the program has ended."""
        def check():
            if self.ended():
                raise Failure("the program ended (exit code %s) while waiting for %s"
                              % (self.proc.returncode, what))
            wid, title = self.desk.active()
            return (wid, title) if wid is not None and test(wid, title) else None
        return wait_until(what, check, timeout)

    def wait_main_menu(self, timeout=10):
        self.wait_active("the main-menu screen",
                         lambda w, t: w == self.main and t == APP_TITLE, timeout)

    def wait_title(self, title, timeout=10):
        return self.wait_active("window %r" % title, lambda w, t: t == title, timeout)[0]

    def menu(self, access, entry=None):
        """Alt + the access key, then the entry's access key in its menu."""
        self.last_menu = "Alt+" + access.upper() + (" " + entry.upper() if entry else "")
        before = set(self.desk.visible_windows("", pid=self.proc.pid))
        self.desk.keys("alt+" + access)
        if entry:
            wait_until("the menu of Alt+%s to drop down" % access, lambda: set(
                self.desk.visible_windows("", pid=self.proc.pid)) - before, 5)
            time.sleep(0.1)
            self.desk.keys(entry)

    def relax(self):
        """The relax prompt comes up in front; any character key closes it."""
        known = (APP_TITLE, SUMMARY)
        self.wait_active("the relax prompt after %s" % self.last_menu,
                         lambda w, t: w != self.main and
                         t not in known and " [ Item" not in t)
        self.desk.keys("r")

    def wait_item(self, title, item, count, covered, timeout=10):
        """Waits for the item's caption on the window that takes the answers."""
        want = caption(title, item, count)
        wid = self.wait_active(repr(want), lambda w, t: t == want, timeout)[0]
        if covered:
            if wid == self.main:
                raise Failure("item %d of a covered set is on the main window" % item)
            if self.cover is None:
                self.cover = wid
                verify_cover(self.desk, wid, self.stage)
                log("cover window 0x%x lies where the stage says" % wid)
            elif wid != self.cover:
                raise Failure("a second cover window 0x%x" % wid)
        elif wid != self.main:
            raise Failure("item %d of an uncovered set is on window 0x%x, not the main window"
                          % (item, wid))
        return wid

    def review(self, title, count):
        """The review pass on the main window: any key shows the next item.
        Returns the colour index in which each item's target was drawn."""
        shown = []
        for item in range(1, count + 1):
            self.wait_item(title, item, count, covered=False)
            shown.append(self.target_colour(item))
            self.desk.keys("space")
        self.wait_title(SUMMARY)
        log("review of %s: targets drawn in %s" % (title.strip(), ", ".join(
            COLOUR_NAMES[c - 1] for c in shown)))
        return shown

    def target_colour(self, item):
        """The colour index (1..8) that fills most of the target picture."""
        left, top = self.stage.at(64, 56)
        right, bottom = self.stage.at(64 + 500, 56 + 353)
        found = []

        def drawn():
            pic = self.desk.grab(self.main)
            count = pic.census(left, top, right, bottom, PALETTE)
            best = max(count, key=count.get)
            found[:] = [PALETTE.index(best) + 1] if count[best] >= 300 else []
            return found
        wait_until("the target of review item %d" % item, drawn, 5, step=0.1)
        return found[0]

    def click_design(self, wid, x, y):
        self.desk.click(wid, *self.stage.at(x, y))
        time.sleep(0.15)

    # The cover window's response bars, in design pixels; the symbol strip
    # starts at 1410 twips and has 12 cells 32 pixels wide.
    def wait_bars(self, wid, symbols):
        """Waits until the cover shows the colour keys and the symbol strip
        with the selected symbols not greyed."""
        def shown():
            pic = self.desk.grab(wid)

            def at(x, y):
                return pic.rgb(*[int(v) for v in self.stage.at(x, y)])
            red = at(twips(8760 + 495 / 2), twips(840 + 480 * 5 + 495 / 2)) == (255, 0, 0)
            # A symbol cell's corner is white on the strip, black on the bare cover.
            cells = all(at(twips(1410) + 32 * (s - 1) + 3, 3) == WHITE for s in symbols)
            return red and cells
        wait_until("the response bars on the cover", shown, 5, step=0.1)

    def click_symbol(self, wid, symbol):
        self.click_design(wid, twips(1410) + 32 * (symbol - 1) + 16, 17)

    def click_colour(self, wid, colour):
        self.click_design(wid, twips(8760 + 495 / 2), twips(840 + 480 * (colour - 1) + 495 / 2))

    def click_clear(self, wid):
        self.click_design(wid, twips(8700 + 615 / 2), twips(4920 + 300))

    # The options window: a fixed dialog laid out in twips.
    def options_click_option(self, wid, frame_left, frame_top, left, top, width, height):
        """Clicks the box of an option button, which sits right of its caption."""
        w, _ = self.desk.size(wid)
        per_twip = w / 9135.0
        x = (frame_left + left + width) * per_twip - 7
        y = (frame_top + top + height / 2) * per_twip
        self.desk.click(wid, x, y)
        time.sleep(0.2)
