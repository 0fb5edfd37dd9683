# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X display with a window manager, and the few things a person
does on it: look at windows, press keys, click, take a picture; and what
every run on it shares: its work folder with a copy of the program, the end
of a process it started, and its verdict.

Only the Python standard library and the command-line tools Xvfb, openbox,
xdotool, xprop and ImageMagick's import are used.
"""

import os
import shutil
import subprocess
import tempfile
import time

TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "import")


class Failure(Exception):
    """The program did not do what a person would see it do."""


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def wait_until(what, predicate, timeout=10.0, step=0.05):
    """Polls predicate until it returns something true; fails after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(step)


def end_process(proc):
    """Ends a process that may still run: asked first, killed after 5 s."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def work_folder(binary, prefix):
    """A new folder with a copy of the program as esp and the files it reads
    beside itself (sounds, help, the build folder's mark)."""
    work = tempfile.mkdtemp(prefix=prefix)
    folder = os.path.dirname(binary)
    shutil.copy2(binary, os.path.join(work, "esp"))
    for name in os.listdir(folder):
        if name.endswith((".wav", ".hlp")) or name == "esp-build-folder":
            shutil.copy2(os.path.join(folder, name), work)
    return work


def verdict(name, chk, error, work, notes=()):
    """Prints the failed checks, the notes and the error, and the count;
    the work folder stays when a check failed or ESP_E2E_KEEP is set. The
    exit code: 0 when every check passed."""
    for f in chk.failures:
        print("FAIL: " + f)
    for n in notes:
        print(n)
    if error or chk.failures:
        if error:
            print("FAIL: " + error)
        print("%s: %d of %d checks failed; work folder kept: %s"
              % (name, len(chk.failures), chk.checked, work))
        return 1
    print("%s: all %d checks passed" % (name, chk.checked))
    if os.environ.get("ESP_E2E_KEEP"):
        print("work folder: " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 0


class Display:
    """Xvfb on a display number it picks itself, with openbox on it."""

    def __init__(self, size="1280x1024", log_dir=None):
        self.size = size
        self.log_dir = log_dir
        self.xvfb = None
        self.wm = None
        self.name = None
        self.logs = []

    def _log(self, name):
        if not self.log_dir:
            return subprocess.DEVNULL
        f = open(os.path.join(self.log_dir, name), "wb")
        self.logs.append(f)
        return f

    def start(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.size + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self._log("xvfb.log"))
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise Failure("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=self._log("openbox.log"))
        wait_until("the window manager", self._wm_running, timeout=10)
        return self

    def _wm_running(self):
        out = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env(), check=False)
        return "window id" in out

    def env(self, extra=None):
        e = dict(os.environ)
        e.pop("QT_QPA_PLATFORM", None)
        e["DISPLAY"] = self.name
        if extra:
            e.update(extra)
        return e

    def stop(self):
        for proc in (self.wm, self.xvfb):
            end_process(proc)
        for f in self.logs:
            f.close()


def run(args, env, check=True):
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=20)
    if check and done.returncode != 0:
        raise Failure("%s failed: %s" % (" ".join(args), done.stderr.strip()))
    return done.stdout


class Desktop:
    """What a person sees and does on the display, through xdotool."""

    def __init__(self, display):
        self.env = display.env()

    def xdo(self, *args, check=True):
        return run(["xdotool"] + [str(a) for a in args], self.env, check=check)

    # Looking.
    def visible_windows(self, name_regex, pid=None):
        args = ["search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", pid]
        out = self.xdo(*(args + ["--name", name_regex]), check=False)
        return [int(w) for w in out.split()]

    def active(self):
        """(window id, title) of the active window, or (None, "")."""
        out = self.xdo("getactivewindow", check=False).strip()
        if not out:
            return None, ""
        wid = int(out)
        return wid, self.title(wid)

    def title(self, wid):
        return self.xdo("getwindowname", wid, check=False).rstrip("\n")

    def size(self, wid):
        out = self.xdo("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def hidden(self, wid):
        out = run(["xprop", "-id", str(wid), "_NET_WM_STATE", "WM_STATE"], self.env, check=False)
        return "_NET_WM_STATE_HIDDEN" in out or "Iconic" in out

    # Doing.
    def keys(self, *names, pause=0.03):
        for n in names:
            self.xdo("key", "--clearmodifiers", n)
            time.sleep(pause)

    def type_text(self, text):
        self.xdo("type", "--clearmodifiers", "--delay", "40", text)

    def click(self, wid, x, y, button=1):
        self.xdo("mousemove", "--window", wid, int(round(x)), int(round(y)), "click", button)

    def minimise(self, wid):
        self.xdo("windowminimize", "--sync", wid)

    def activate(self, wid):
        self.xdo("windowactivate", "--sync", wid)

    # Pictures.
    def grab(self, wid):
        """The window's pixels as a Picture."""
        data = subprocess.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              timeout=20).stdout
        return Picture.from_ppm(data)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)


class Picture:
    """An RGB image read from a binary PPM."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @staticmethod
    def from_ppm(data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise Failure("unexpected picture format from import")
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, data[pos + 1:pos + 1 + 3 * width * height])

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def column_run(self, x, colour, start=0):
        """First and last y of the first run of colour in column x."""
        y = start
        while y < self.height and self.rgb(x, y) != colour:
            y += 1
        first = y
        while y < self.height and self.rgb(x, y) == colour:
            y += 1
        return (first, y - 1) if first < self.height else None

    def row_run(self, y, colour, start=0):
        x = start
        while x < self.width and self.rgb(x, y) != colour:
            x += 1
        first = x
        while x < self.width and self.rgb(x, y) == colour:
            x += 1
        return (first, x - 1) if first < self.width else None

    def census(self, left, top, right, bottom, colours, step=3):
        """How many sampled pixels of the rectangle have each of colours."""
        count = dict.fromkeys(colours, 0)
        for y in range(max(0, int(top)), min(self.height, int(bottom)), step):
            row = 3 * y * self.width
            for x in range(max(0, int(left)), min(self.width, int(right)), step):
                i = row + 3 * x
                c = tuple(self.pixels[i:i + 3])
                if c in count:
                    count[c] += 1
        return count
