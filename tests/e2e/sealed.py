# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the sealed log (NAME.log) and the trials file (NAME-trials.csv):
`esp --verify` run as a sceptic would, with no display, on the files as
written and with one digit changed; the trials file read by Python's csv
module and held against what was typed.
"""

import csv
import io
import os
import shutil
import subprocess

import records as rec

TRIALS_COLUMNS = [
    "participant", "set", "started", "test", "range", "trial", "target_image", "target_colour",
    "response_image", "response_colour", "hit_image", "hit_colour", "rt_ms", "timed_out",
    "cover", "response_bars", "scored", "event_delay_s", "event_response_s", "mode"]


def headless_env():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return env


def run_verify(binary, args):
    p = subprocess.run([binary, "--verify"] + args, capture_output=True, text=True,
                       env=headless_env(), timeout=30)
    return p.returncode, p.stdout + p.stderr


def check_log(binary, work, user, verdicts, chk):
    """verdicts: the verdict esp --verify must end each set's line with, in order."""
    log_path = os.path.join(work, user + ".log")
    dat_path = os.path.join(work, user + ".dat")
    if not chk.expect(os.path.exists(log_path), "no sealed log %s" % log_path):
        return
    code, out = run_verify(binary, [log_path, dat_path])
    chk.equal(code, 0, "esp --verify %s.log %s.dat exit code (%s)" % (user, user, out.strip()))
    listed = [l for l in out.splitlines() if l.startswith("set ")]
    chk.equal(len(listed), len(verdicts), "sets listed by esp --verify for %s" % user)
    for n, (line, verdict) in enumerate(zip(listed, verdicts), 1):
        chk.expect(line.endswith("  " + verdict),
                   "set %d of %s does not end %r: %s" % (n, user, verdict, line))
    chk.expect("last seal: " in out, "esp --verify printed no seal")
    # One digit changed: the first commitment's first digit.
    changed = os.path.join(work, "changed.log")
    shutil.copy(log_path, changed)
    with open(changed, "rb") as f:
        data = bytearray(f.read())
    at = data.index(b"sha256=") + len("sha256=")
    while not chr(data[at]).isdigit():
        at += 1
    data[at] = ord("1") if data[at] != ord("1") else ord("2")
    with open(changed, "wb") as f:
        f.write(bytes(data))
    code, out = run_verify(binary, [changed])
    chk.equal(code, 1, "esp --verify with one digit changed: exit code")
    chk.expect("FAILED: log line" in out, "esp --verify named no failing line: %r" % out)
    os.remove(changed)


def check_report_cover(binary, work, user, covers, chk):
    """covers: per test name as --report writes it, "covered" or "uncovered";
    every row of that test must carry it in its cover column."""
    p = subprocess.run([binary, "--report", os.path.join(work, user + ".dat")],
                       capture_output=True, text=True, env=headless_env(), timeout=30)
    chk.equal(p.returncode, 0, "esp --report %s.dat exit code (%s)" % (user, p.stderr.strip()))
    rows = list(csv.DictReader(io.StringIO(p.stdout, newline="")))
    for test, cover in covers.items():
        mine = [r for r in rows if r["test"] == test]
        chk.expect(mine and all(r["cover"] == cover for r in mine),
                   "esp --report rows of %s for %s: cover %r, want %r"
                   % (test, user, [r["cover"] for r in mine], cover))


def read_trials(work, user, chk):
    path = os.path.join(work, user + "-trials.csv")
    if not chk.expect(os.path.exists(path), "no trials file %s" % path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    chk.expect(data.endswith(b"\r\n"), "the trials file does not end with CR LF")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    chk.equal(rows[0] if rows else None, TRIALS_COLUMNS, "trials file header")
    chk.equal(sum(1 for r in rows if r == TRIALS_COLUMNS), 1, "trials file headers")
    return [dict(zip(TRIALS_COLUMNS, r)) for r in rows[1:]]


def check_typed_rows(rows, played, chk):
    """The rows of a typed Letters or Numbers set against its plan."""
    chk.equal(len(rows), len(played.items), "%s rows in the trials file" % played.test)
    sets = {r["set"] for r in rows}
    chk.equal(len(sets), 1, "one set id for the %s rows" % played.test)
    for n, (row, (image, colour)) in enumerate(zip(rows, played.items), 1):
        where = "trials row %d of %s" % (n, played.test)
        want_image = chr(64 + image) if played.test == "LETTERS" else str(image)
        chk.equal(row["participant"], played.user, where + " participant")
        chk.equal(row["trial"], str(n), where + " trial")
        chk.equal(row["response_image"], want_image, where + " response_image")
        chk.equal(row["response_colour"], rec.COLOURS[colour], where + " response_colour")
        chk.equal(row["hit_image"], "1" if row["target_image"] == want_image else "0",
                  where + " hit_image")
        chk.equal(row["hit_colour"], "1" if row["target_colour"] == rec.COLOURS[colour] else "0",
                  where + " hit_colour")
        chk.expect(row["rt_ms"].isdigit() and int(row["rt_ms"]) > 0,
                   where + " rt_ms %r" % row["rt_ms"])
        chk.equal(row["timed_out"], "0", where + " timed_out")
        chk.equal(row["cover"], "1" if played.cover else "0", where + " cover")
        chk.equal(row["scored"], "1", where + " scored")
        chk.equal(row["mode"], "clairvoyance", where + " mode")
        chk.expect(row["started"][-6] in "+-" and row["started"][-3] == ":",
                   where + " started has no UTC offset: %r" % row["started"])
        chk.equal((row["event_delay_s"], row["event_response_s"]), ("", ""),
                  where + " event cells")


def check_event_rows(rows, played, chk):
    chk.equal(len(rows), len(played.items), "EVENTS rows in the trials file")
    for n, (row, click) in enumerate(zip(rows, played.items), 1):
        where = "trials row %d of EVENTS" % n
        chk.equal(row["event_response_s"], "" if click is None else str(round(click)),
                  where + " event_response_s")
        chk.expect(row["event_delay_s"].isdigit(), where + " event_delay_s")
        chk.equal(row["response_image"], "", where + " response_image")
