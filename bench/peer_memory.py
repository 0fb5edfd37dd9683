#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two logs of a station pair of SETS Letters sets of 5 (valid
chains, commitments, summaries and crossed seals), runs
esp --verify E.log --peer P.log over them and prints its peak resident
memory and time, for a small and a large pair: the peak must not grow with
the logs.

    peer_memory.py ESP [SMALL_SETS LARGE_SETS]
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile
import time


def h(text):
    return hashlib.sha256(text.encode()).hexdigest()


class Log:
    def __init__(self, path, participant):
        self.f = open(path, "w")
        self.prev = "0" * 64
        self.line("esp-sealed-log", [("version", "1"), ("participant", participant),
                                      ("created", "2027-01-04T10:00:00+00:00"),
                                      ("commit", "sha256(set|item|image|colour|salt)")])

    def line(self, kind, fields):
        text = " ".join([kind] + [f"{k}={v}" for k, v in fields] + [self.prev])
        self.f.write(text + "\n")
        self.prev = h(text)
        return self.prev


def write_pair(folder, sets):
    rnd = random.Random(4711)
    e = Log(os.path.join(folder, "LAB.log"), "LAB")
    p = Log(os.path.join(folder, "ANNA.log"), "ANNA")
    for n in range(sets):
        sid = f"20270104T{n // 3600 % 24:02d}{n // 60 % 60:02d}{n % 60:02d}Z-{n:08x}"
        start = f"2027-01-{4 + n // 86400:02d}T{n // 3600 % 24:02d}:{n // 60 % 60:02d}:{n % 60:02d}+00:00"
        shape = [("test", "LETTERS"), ("range", "A-E"), ("items", "5"), ("colour", "1"),
                 ("cover", "1"), ("bars", "0"), ("limit_s", "0"), ("mode", "telepathy")]
        items = []
        for i in range(1, 6):
            target = (rnd.choice("ABCDE"), rnd.randint(1, 8), os.urandom(16).hex())
            guess = (rnd.choice("ABCDE"), rnd.randint(1, 8))
            items.append((i, target, guess))
        hits = sum(t[0] == g[0] for _, t, g in items)
        colours = sum(t[1] == g[1] for _, t, g in items)
        for log, role in ((e, "experimenter"), (p, "participant")):
            log.line("set", [("id", sid), ("started", start)] + shape + [("station", role)])
            for i, t, g in items:
                log.line("commit", [("set", sid), ("item", str(i)),
                                    ("sha256", h(f"{sid}|{i}|{t[0]}|{t[1]}|{t[2]}"))])
                log.line("guess", [("set", sid), ("item", str(i)), ("image", g[0]),
                                   ("colour", str(g[1])), ("end", "answer"), ("rt_ms", "900")])
            for i, t, g in items:
                log.line("reveal", [("set", sid), ("item", str(i)), ("image", t[0]),
                                    ("colour", str(t[1])), ("salt", t[2])])
        summary = [("set", sid), ("items", "5"), ("letter", str(hits)),
                   ("colour", str(colours)), ("record", "none")]
        e_seal = e.line("summary", summary)
        p.line("peer", [("set", sid), ("station", "experimenter"), ("seal", e_seal)])
        p_seal = p.line("summary", summary)
        e.line("peer", [("set", sid), ("station", "participant"), ("seal", p_seal)])
    for log in (e, p):
        log.f.close()
    return os.path.join(folder, "LAB.log"), os.path.join(folder, "ANNA.log")


def run(esp, sets):
    with tempfile.TemporaryDirectory() as folder:
        e, p = write_pair(folder, sets)
        size = os.path.getsize(e) + os.path.getsize(p)
        began = time.monotonic()
        r = subprocess.run(["/usr/bin/time", "-f", "%M", esp, "--verify", e, "--peer", p],
                           capture_output=True, text=True)
        took = time.monotonic() - began
        tail = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else r.stderr
        peak = int(r.stderr.strip().splitlines()[-1])
        print(f"{sets} sets, {size / 2**20:.0f} MiB of logs: exit {r.returncode}, "
              f"peak {peak / 1024:.1f} MiB, {took:.1f} s ({tail})")
        return peak


def main():
    esp = sys.argv[1]
    small, large = (int(a) for a in sys.argv[2:4]) if len(sys.argv) > 3 else (1000, 20000)
    a, b = run(esp, small), run(esp, large)
    print(f"peak growth {(b - a) / 1024:.1f} MiB over {large // small}x the logs (goal < 5 MiB)")


if __name__ == "__main__":
    main()
