#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folders of src/ are floors, and an include may only run to the same
folder or a lower floor. Fails, naming the file and the include, on every
include that runs up or sideways between display, results and services, and
on every file outside core/, ui/ and app/ that includes core/program.h (the
one owner of the state is the controller's), and on every file outside
domain/ that names a test kind's constant (the kinds are asked through
their one lookup, never switched on). With --no-widgets, also fails
when one of the given programs loads Qt Widgets.

    layering_check.py SRC_DIR [--no-widgets PROGRAM...]
"""

import os
import re
import subprocess
import sys

# Bottom to top. Folders on one floor may not include one another.
FLOORS = (
    ("platform",),
    ("domain",),
    ("settings",),
    ("display", "results", "services"),
    ("core",),
    ("ui",),
    ("app",),
)
LEVEL = {folder: n for n, floor in enumerate(FLOORS) for folder in floor}
OWNER = "core/program.h"
OWNER_FLOORS = ("core", "ui", "app")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def layering_faults(src):
    faults = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
            folder = rel.split("/")[0]
            if folder not in LEVEL:
                faults.append(f"{rel}: the folder {folder}/ is on no floor (add it to FLOORS)")
                continue
            for inc in includes(os.path.join(root, name)):
                target = inc.split("/")[0] if "/" in inc else folder
                if target not in LEVEL:
                    if os.path.exists(os.path.join(src, inc)):
                        faults.append(f"{rel}: #include \"{inc}\": {target}/ is on no floor")
                    continue
                why = None
                if folder not in OWNER_FLOORS and inc == OWNER:
                    why = "only core/, ui/ and app/ include the program"
                elif LEVEL[target] > LEVEL[folder]:
                    why = f"{target}/ is above {folder}/"
                elif LEVEL[target] == LEVEL[folder] and target != folder:
                    why = f"{target}/ and {folder}/ are one floor"
                if why is not None:
                    faults.append(f"{rel}: #include \"{inc}\": {why}")
    return faults


KIND_CONSTANT = re.compile(r"\b(LETTERS|NUMBERS|SYMBOLS|SHAPES|EVENTS)\b")


def kind_faults(src):
    faults = []
    for root, _, files in os.walk(src):
        rel_root = os.path.relpath(root, src)
        if rel_root.split(os.sep)[0] == "domain":
            continue
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                for n, line in enumerate(f, 1):
                    m = KIND_CONSTANT.search(line.split("//")[0])
                    if m:
                        rel = os.path.relpath(path, src)
                        faults.append(f"{rel}:{n}: names {m.group(1)}: ask the test kind")
    return faults


def widget_faults(programs):
    faults = []
    for program in programs:
        out = subprocess.run(["ldd", program], capture_output=True, text=True)
        if out.returncode != 0:
            faults.append(f"{program}: ldd failed: {out.stderr.strip()}")
        elif "libQt6Widgets" in out.stdout:
            faults.append(f"{os.path.basename(program)}: loads Qt Widgets")
    return faults


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__)
        return 2
    src = args[0]
    programs = []
    if len(args) > 1:
        if args[1] != "--no-widgets":
            print(__doc__)
            return 2
        programs = args[2:]
    faults = layering_faults(src) + kind_faults(src) + widget_faults(programs)
    for f in faults:
        print(f"layering_check: {f}")
    if faults:
        print(f"layering_check: {len(faults)} faults")
        return 1
    print(f"layering_check: every include runs down, {len(programs)} programs without widgets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
