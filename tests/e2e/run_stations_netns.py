#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A station pair across two network namespaces joined by a veth pair, the
experimenter listening on its namespace's veth address, each copy on its
own X display. The participant plays a covered Letters telepathy set of 5;
then, in the next set, the veth is set down after two guesses: both copies
must mark the set interrupted (the participant with one clear message),
and once the link is up again and both stations are started again (that is
how a pair reconnects) the pair plays a covered Letters telepathy set of 5
to its seal. Both logs verify alone and with each other and name the
interrupted set.

Needs root and iproute2 to make the namespaces; without them it ends with
exit code 77 (skipped). The namespaces and the veth are its own, named
after its process, and removed however it ends.

    run_stations_netns.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import records as rec
from program import APP_TITLE, Program, log
from run_stations import LETTERS_KEYS, TITLE_LETTERS, Station, pair, play
from stage import measure_main
from xsession import Failure, missing_tools, verdict, wait_until

SKIP = 77
PORT = 5210
EXP_ADDRESS = "10.251.0.1"
PAR_ADDRESS = "10.251.0.2"
INTERRUPTED = "The set was interrupted"
CUT_AFTER = 2  # guesses stored before the link goes down


class Namespaces:
    """Two network namespaces and a veth between them, made and removed here."""

    def __init__(self):
        self.ip = shutil.which("ip") or ("/usr/sbin/ip" if os.path.exists("/usr/sbin/ip")
                                         else None)
        tag = os.getpid()
        self.exp, self.par = "esp-e2e-exp-%d" % tag, "esp-e2e-par-%d" % tag
        self.exp_dev, self.par_dev = "ve%d" % tag, "vp%d" % tag
        self.made = []

    def _ip(self, *args):
        done = subprocess.run([self.ip] + list(args), capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            raise OSError("ip %s: %s" % (" ".join(args), done.stderr.strip()))

    def make(self):
        """Returns why the namespaces cannot be made, or None once they are."""
        if os.geteuid() != 0 or not self.ip:
            return "network namespaces need root and iproute2 (ip)"
        try:
            for ns in (self.exp, self.par):
                self._ip("netns", "add", ns)
                self.made.append(ns)
            self._ip("link", "add", self.exp_dev, "netns", self.exp, "type", "veth", "peer",
                     "name", self.par_dev, "netns", self.par)
            for ns, dev, address in ((self.exp, self.exp_dev, EXP_ADDRESS),
                                     (self.par, self.par_dev, PAR_ADDRESS)):
                self._ip("-n", ns, "addr", "add", address + "/24", "dev", dev)
                self._ip("-n", ns, "link", "set", "lo", "up")
                self._ip("-n", ns, "link", "set", dev, "up")
        except (OSError, subprocess.TimeoutExpired) as e:
            self.remove()
            return "cannot make network namespaces: %s" % e
        return None

    def inside(self, ns):
        return [self.ip, "netns", "exec", ns]

    def link(self, state):
        """The experimenter's end of the veth up or down: a real cut, no
        packet passes either way while it is down."""
        self._ip("-n", self.exp, "link", "set", self.exp_dev, state)

    def remove(self):
        for ns in self.made:
            subprocess.run([self.ip, "netns", "del", ns], capture_output=True, timeout=10)
        self.made = []


def cut_mid_set(exp, par, net, chk):
    """The next set's first guesses, then the veth down; returns the seconds
    from the cut to the participant's message."""
    p = Program(par.desk, par.binary, par.work, par.env)
    p.proc = par.proc
    p.main = par.window("^K.O.B.U.  ESP$")
    par.desk.xdo("windowactivate", "--sync", p.main, check=False)
    p.wait_main_menu(20)
    p.stage = measure_main(par.desk, p.main)
    p.menu("l")
    p.wait_active("the relax prompt", lambda w, t: w != p.main and t != APP_TITLE and
                  " [ Item" not in t and "station" not in t)
    par.desk.keys("r")
    for item in range(1, CUT_AFTER + 1):
        p.wait_item(TITLE_LETTERS, item, 5, covered=True, timeout=20)
        exp.window("^Sender: item %d of 5$" % item)
        par.desk.keys(*LETTERS_KEYS[item - 1])
    p.wait_item(TITLE_LETTERS, CUT_AFTER + 1, 5, covered=True, timeout=20)
    exp.window("^Sender: item %d of 5$" % (CUT_AFTER + 1))
    net.link("down")
    cut = time.monotonic()
    log("veth down at item %d" % (CUT_AFTER + 1))
    msg = par.window(INTERRUPTED, timeout=30)
    took = time.monotonic() - cut
    par.desk.screenshot(os.path.join(par.work, "interrupted.png"))
    exp.window("^Experimenter's station - Link lost$", timeout=30)
    time.sleep(1.5)  # a second message would come up by now
    # Its station window says Link lost too; the message is the one in front.
    shown = par.desk.visible_windows("[Ii]nterrupt", pid=par.proc.pid)
    chk.expect(shown == [msg], "the participant saw one message, not %d windows %r"
               % (len(shown), [par.desk.title(w) for w in shown]))
    par.desk.xdo("windowactivate", "--sync", msg, check=False)
    par.desk.keys("Return")
    wait_until("the message to close",
               lambda: not par.desk.visible_windows(INTERRUPTED, pid=par.proc.pid), 10)
    return took


def scenario(binary, work, net, chk):
    tempfile.tempdir = work
    exp = Station(binary, "experimenter", "LAB", wrap=net.inside(net.exp))
    par = Station(binary, "participant", "PART", wrap=net.inside(net.par))
    try:
        pair(exp, par, 2, PORT, chk, address=EXP_ADDRESS)
        summary, shots = play(exp, par, "l", TITLE_LETTERS, LETTERS_KEYS, True, chk)
        chk.expect(summary.endswith("telepathy"), "Letters summary: %r" % summary)
        chk.expect(shots == 5, "the sender window was seen for 5 items, not %d" % shots)
        par.stop()
        exp.stop()
        pair(exp, par, 2, PORT, chk, address=EXP_ADDRESS)
        took = cut_mid_set(exp, par, net, chk)
        log("the participant's message %.1f s after the cut" % took)
        par.stop()
        exp.stop()
        net.link("up")
        pair(exp, par, 2, PORT, chk, address=EXP_ADDRESS)
        summary, shots = play(exp, par, "l", TITLE_LETTERS, LETTERS_KEYS, True, chk)
        chk.expect(summary.endswith("telepathy"), "the set after the cut: %r" % summary)
        par.stop()
        exp.stop()
        for s, other in ((exp, par), (par, exp)):
            code, text = s.verify()
            chk.expect(code == 0, "%s's log verifies: %s" % (s.role, text.strip()))
            chk.expect("interrupted" in text, "%s's log names the set interrupted" % s.role)
            chk.expect(text.count("sealed") >= 2, "%s's log seals the two whole sets" % s.role)
            code, text = s.verify(os.path.join(other.work, other.user + ".log"))
            chk.expect(code == 0 and "1 of them interrupted" in text,
                       "%s's log verifies with the other's: %s" % (s.role, text.strip()))
        return ["the participant's message came %.1f s after the cut" % took]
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
        print("e2e stations netns: missing tools %s" % " ".join(missing))
        return 1
    net = Namespaces()
    why = net.make()
    if why:
        print("e2e stations netns: skipped: %s" % why)
        return SKIP
    work = tempfile.mkdtemp(prefix="esp-e2e-netns-")
    chk = rec.Checker()
    error, notes = None, []
    try:
        notes = scenario(binary, work, net, chk)
    except Failure as e:
        error = str(e)
    finally:
        net.remove()
    return verdict("e2e stations netns", chk, error, work, notes)


if __name__ == "__main__":
    sys.exit(main())
