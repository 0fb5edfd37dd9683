#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A station pair end to end: two copies of the program on loopback, each on
its own X display (two machines, as far as the copies can tell), paired by
--station and a code. The participant plays a covered Letters telepathy set
of 5, then (both stations started again) a remote-clairvoyance Symbols set
of 5. Checked: both station windows say Paired, the experimenter's sender
window showed each target (its title names the item, and a picture of its
screen holds the drawing), the Set Summary names the mode, and both sealed
logs verify (with each other, when --verify takes --peer).

    run_stations.py PROGRAM
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile

import records as rec
from program import APP_TITLE, Program, log
from stage import measure_main
from xsession import (Desktop, Display, Failure, end_process, missing_tools, verdict,
                      wait_until, work_folder)

CODE = "246810"
TITLE_LETTERS = "LETTERS [ A - Z ]    "
TITLE_SYMBOLS = "SYMBOLS [  2, 7, 11 ]    "
LETTERS_KEYS = [["a", "Return", "0", "1", "Return"], ["b", "Return", "0", "2", "Return"],
                ["c", "Return", "0", "3", "Return"], ["d", "Return", "0", "4", "Return"],
                ["e", "Return", "0", "5", "Return"]]
SYMBOLS_KEYS = [["2", "Return", "0", "1", "Return"], ["7", "Return", "0", "2", "Return"],
                ["1", "1", "Return", "0", "3", "Return"], ["2", "Return", "0", "4", "Return"],
                ["7", "Return", "0", "5", "Return"]]
MASK = (1 << 1) | (1 << 6) | (1 << 10)  # symbols 2, 7, 11


def ini(user, mode):
    """esp.ini: colour, cover, scoring on, 5 items a set, the guess mode."""
    values = [1, 1, 1, 1, 1, 1, MASK, 1, 3, 1, 0, 0, '"A"', '"99"', '"1"', '"A"', 0,
              '"%s"' % user, mode]
    return "".join(str(v) + "\r\n" for v in values).encode()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Station:
    """One copy on its own display and in its own folders."""

    def __init__(self, binary, role, user):
        self.role, self.user = role, user
        self.work = work_folder(binary, "esp-station-%s-" % role)
        shutil.copy2(os.path.join(os.path.dirname(binary), "esp_station.so"), self.work)
        for name in ("runtime", "tmp", "home"):
            os.mkdir(os.path.join(self.work, name), 0o700)
        self.display = Display(log_dir=self.work).start()
        self.desk = Desktop(self.display)
        self.env = self.display.env({
            "XDG_RUNTIME_DIR": os.path.join(self.work, "runtime"),
            "TMPDIR": os.path.join(self.work, "tmp"), "HOME": os.path.join(self.work, "home"),
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        self.binary = os.path.join(self.work, "esp")
        self.proc = None

    def start(self, mode, args):
        with open(os.path.join(self.work, "esp.ini"), "wb") as f:
            f.write(ini(self.user, mode))
        with open(os.path.join(self.work, "esp.log"), "ab") as out:
            self.proc = subprocess.Popen([self.binary, "--station", self.role] + args,
                                         cwd=self.work, env=self.env, stdout=out,
                                         stderr=subprocess.STDOUT)

    def window(self, title_regex, timeout=20):
        def found():
            if self.proc.poll() is not None:
                raise Failure("the %s's copy ended (%s)" % (self.role, self.proc.returncode))
            ids = self.desk.visible_windows(title_regex, pid=self.proc.pid)
            return ids[0] if ids else None
        return wait_until("%s: a window %r" % (self.role, title_regex), found, timeout)

    def verify(self, peer=None):
        args = [self.binary, "--verify", os.path.join(self.work, self.user + ".log")]
        if peer:
            args += ["--peer", peer]
        done = subprocess.run(args, capture_output=True, text=True, timeout=60, env=self.env)
        return done.returncode, done.stdout + done.stderr

    def stop(self):
        end_process(self.proc)
        self.proc = None

    def close(self):
        self.stop()
        self.display.stop()


def pair(exp, par, mode, port, chk):
    exp.start(0, ["--listen", "127.0.0.1:%d" % port, "--code", CODE])
    exp.window("Experimenter's station - Listening")
    par.start(mode, ["--connect", "127.0.0.1:%d" % port, "--code", CODE])
    for s in (exp, par):
        wid = s.window("station - Paired")
        chk.expect(bool(wid), "%s: its station window says Paired" % s.role)
    par.desk.screenshot(os.path.join(par.work, "paired-%d.png" % mode))
    exp.desk.screenshot(os.path.join(exp.work, "paired-%d.png" % mode))
    log("paired for mode %d" % mode)


def play(exp, par, letter, title, keys, sender, chk):
    p = Program(par.desk, par.binary, par.work, par.env)
    p.proc = par.proc
    p.main = par.window("^K.O.B.U.  ESP$")
    par.desk.xdo("windowactivate", "--sync", p.main, check=False)
    p.wait_main_menu(20)
    p.stage = measure_main(par.desk, p.main)
    p.menu(letter)
    # The relax prompt: in front, neither the main window nor the station's.
    p.wait_active("the relax prompt", lambda w, t: w != p.main and t != APP_TITLE and
                  " [ Item" not in t and "station" not in t)
    par.desk.keys("r")
    shots = 0
    for item, k in enumerate(keys, 1):
        p.wait_item(title, item, len(keys), covered=True, timeout=20)
        if sender:
            wid = exp.window("^Sender: item %d of %d$" % (item, len(keys)))
            shot = os.path.join(exp.work, "sender-%d.png" % item)
            exp.desk.screenshot(shot)
            shots += 1
            chk.expect(drawn(shot), "the sender window 0x%x shows item %d's target" % (wid, item))
        par.desk.keys(*k)
    for item in range(1, len(keys) + 1):  # the review pass, the targets drawn
        p.wait_item(title, item, len(keys), covered=False, timeout=20)
        par.desk.keys("space")
    _, summary = p.wait_active("the Set Summary", lambda w, t: t.startswith("Set Summary"))
    par.desk.screenshot(os.path.join(par.work, "summary-%s.png" % letter))
    chk.expect("Set Summary - " in summary, "the Set Summary names the mode: %r" % summary)
    return summary, shots


def drawn(png):
    """True when the screen's picture holds more than its background."""
    out = subprocess.run(["convert", png, "-format", "%k", "info:"], capture_output=True,
                         text=True, timeout=30).stdout.strip()
    return out.isdigit() and int(out) > 2


def scenario(binary, work, chk):
    tempfile.tempdir = work  # the stations' folders go inside the run's
    exp = Station(binary, "experimenter", "LAB")
    par = Station(binary, "participant", "PART")
    try:
        pair(exp, par, 2, free_port(), chk)
        summary, shots = play(exp, par, "l", TITLE_LETTERS, LETTERS_KEYS, True, chk)
        chk.expect(summary.endswith("telepathy"), "Letters summary: %r" % summary)
        chk.expect(shots == 5, "the sender window was seen for 5 items, not %d" % shots)
        par.stop()
        exp.stop()
        pair(exp, par, 0, free_port(), chk)
        summary, _ = play(exp, par, "s", TITLE_SYMBOLS, SYMBOLS_KEYS, False, chk)
        chk.expect(summary.endswith("remote clairvoyance"), "Symbols summary: %r" % summary)
        chk.expect(not exp.desk.visible_windows("^Sender:", pid=exp.proc.pid),
                   "no sender window in remote clairvoyance")
        par.stop()
        exp.stop()
        peer = "--peer" in subprocess.run([binary, "--help"], capture_output=True,
                                          text=True).stdout
        for s, other in ((exp, par), (par, exp)):
            code, text = s.verify()
            chk.expect(code == 0, "%s's log verifies: %s" % (s.role, text.strip()))
            chk.expect(text.count("sealed") >= 2, "%s's log seals both sets" % s.role)
            if peer:
                code, text = s.verify(os.path.join(other.work, other.user + ".log"))
                chk.expect(code == 0, "%s's log verifies with the other's: %s"
                           % (s.role, text.strip()))
        return [] if peer else ["note: esp --verify takes no --peer yet; each log verified alone"]
    finally:
        exp.close()
        par.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    missing = missing_tools()
    if missing:
        print("e2e stations: missing tools %s" % " ".join(missing))
        return 1
    work = tempfile.mkdtemp(prefix="esp-e2e-stations-")
    chk = rec.Checker()
    error, notes = None, []
    try:
        notes = scenario(binary, work, chk)
    except Failure as e:
        error = str(e)
    return verdict("e2e stations", chk, error, work, notes)


if __name__ == "__main__":
    sys.exit(main())
