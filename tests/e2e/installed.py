# SPDX-License-Identifier: GPL-3.0-or-later
"""An installed copy as a new user meets it: installed with cmake --install
into a prefix, started by a user with a fresh home folder."""

import os
import subprocess
import time

from program import Program, SUMMARY, log
from xsession import Failure, wait_until, run

NOTICE = "Where your results are kept"
LETTERS_THREE = [["b", "Return", "0", "2", "Return"], ["0", "4", "Return", "q", "Return"],
                 ["x", "Return", "0", "7", "Return"]]


def install(build, prefix):
    """Installs the build into prefix. The component install keeps the
    build's own install_manifest.txt (a user's uninstall list) untouched."""
    done = subprocess.run(["cmake", "--install", build, "--prefix", prefix,
                           "--component", "Unspecified"],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
    if done.returncode != 0:
        raise Failure("cmake --install failed: " + done.stdout.strip())
    return os.path.join(prefix, "bin", "esp")


def geometry(desk, wid):
    out = desk.xdo("getwindowgeometry", "--shell", wid)
    v = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return tuple(int(v[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def refuses_resize(desk, wid, what, chk):
    """A window of fixed design: the window manager offers neither
    maximising nor resizing, and a resize request leaves it as it is."""
    actions = run(["xprop", "-id", str(wid), "_NET_WM_ALLOWED_ACTIONS"], desk.env, check=False)
    for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"):
        chk.expect(action not in actions, "the %s allows %s" % (what, action))
    before = geometry(desk, wid)
    desk.xdo("windowsize", wid, before[2] // 2, before[3] // 2, check=False)
    time.sleep(0.5)
    chk.equal(geometry(desk, wid), before, "geometry of the %s after xdotool windowsize" % what)


def scenario(desk, display, build, work, ini_lines, chk):
    prefix = os.path.join(work, "prefix")
    binary = install(build, prefix)
    home = os.path.join(work, "home")
    os.makedirs(home)
    with open(os.path.join(home, "esp.ini"), "wb") as f:
        f.write("".join(v + "\r\n" for v in ini_lines).encode())
    env = display.env({"HOME": home, "XDG_RUNTIME_DIR": os.path.join(work, "runtime"),
                       "TMPDIR": os.path.join(work, "tmp"), "LANG": "C.UTF-8",
                       "LC_ALL": "C.UTF-8"})
    for k in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"):
        env.pop(k, None)
    p = Program(desk, binary, home, env)
    try:
        p.start()
        refuses_resize(desk, p.main, "main window", chk)
        p.menu("l")
        p.relax()
        title = "LETTERS [ A - Z ]    "
        for item, keys in enumerate(LETTERS_THREE, 1):
            p.wait_item(title, item, len(LETTERS_THREE), covered=True)
            desk.keys(*keys)
        for item in range(1, len(LETTERS_THREE) + 1):
            p.wait_item(title, item, len(LETTERS_THREE), covered=False)
            desk.keys("space")
        # The notice about the data folder comes once; Return answers it and
        # the Set Summary is then in front and active.
        returns = 0
        while True:
            try:
                wait_until("the Set Summary to be active",
                           lambda: desk.active()[1] == SUMMARY, 3)
                break
            except Failure:
                if returns == 3:
                    break
                log("installed copy: active window %r, pressing Return" % desk.active()[1])
                desk.keys("Return")
                returns += 1
        chk.equal(desk.active()[1], SUMMARY, "active window after the set and %d Returns" % returns)
        chk.expect(returns <= 1, "the notice took %d Returns" % returns)
        chk.equal(desk.visible_windows("^%s$" % NOTICE, pid=p.proc.pid), [],
                  "notices still shown")
        summary = desk.active()[0]
        if summary:
            refuses_resize(desk, summary, "Set Summary", chk)
        record = os.path.join(home, ".local", "share", "kobu-esp", "ESP_USER.dat")
        lines = open(record, "rb").read().split(b"\r\n")[:-1] if os.path.exists(record) else []
        chk.equal(len(lines), 4, "lines in the installed copy's record file under HOME")
        chk.expect(not os.path.exists(os.path.join(prefix, "bin", "ESP_USER.dat")),
                   "the installed copy wrote its record file beside the program")
        log("installed copy: summary active after %d Returns, %d record lines"
            % (returns, len(lines)))
    finally:
        p.stop()
