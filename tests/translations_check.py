#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every catalogue of translations/ holds every text the sources mark for
translation, each one translated, and nothing else. Runs lupdate over src/
into a copy of each catalogue (the checked-in one is left alone) and fails,
listing them, on:

- a text the sources mark that the catalogue lacks, or holds unfinished or
  empty (lupdate enters new texts as unfinished);
- a text the catalogue holds that the sources no longer have;
- a translation that loses or adds a %1 .. %99 (or %n) placeholder, a
  keyboard mnemonic (&), or the blanks at its start or end, which layouts
  and menus line up by;
- a text marked in the sources (tr, translate, QT_TR_NOOP,
  QT_TRANSLATE_NOOP) that lupdate did not take, as it silently drops a
  call it cannot read.

    translations_check.py LUPDATE SRC_DIR CATALOGUE.ts...

`cmake --build BUILD --target esp_lupdate` brings the catalogues up to date;
then translate what it marks unfinished.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d{1,2}|n)")
# The first string literal of a marked text.
MARKED = re.compile(r'(?:\bQT_TR_NOOP\(|\bQT_TRANSLATE_NOOP\(\s*"[^"]*",|(?<![\w.])tr\(|::tr\(|'
                    r'\btranslate\(\s*"[^"]*",)\s*"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
# A mnemonic: one ampersand before a letter or digit ("&&" is a plain "&").
MNEMONIC = re.compile(r"(?<!&)&(?!&)(?=\w)")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def edges(text):
    return (text[: len(text) - len(text.lstrip())] != "", text[len(text.rstrip()) :] != "")


def forms(translation):
    numerus = translation.findall("numerusform")
    if numerus:
        return ["".join(f.itertext()) for f in numerus]
    return ["".join(translation.itertext())]


def faults_of(path):
    faults = []
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            source = message.findtext("source", "")
            where = f"{name}: \"{source}\""
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                faults.append(f"{where}: no longer in the sources")
                continue
            texts = forms(translation) if translation is not None else [""]
            if kind == "unfinished" or any(not t for t in texts):
                faults.append(f"{where}: not translated")
                continue
            for t in texts:
                if placeholders(t) != placeholders(source):
                    faults.append(f"{where}: placeholders {placeholders(source)} "
                                  f"but \"{t}\" has {placeholders(t)}")
                if len(MNEMONIC.findall(t)) != len(MNEMONIC.findall(source)):
                    faults.append(f"{where}: \"{t}\" has {len(MNEMONIC.findall(t))} "
                                  f"mnemonics, the source {len(MNEMONIC.findall(source))}")
                if edges(t) != edges(source):
                    faults.append(f"{where}: \"{t}\" does not keep the blanks at the "
                                  "start or end of the source")
    return faults


def unescaped(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal)


def dropped(src, catalogue):
    sources = [m.findtext("source", "") for m in ET.parse(catalogue).getroot().iter("message")]
    faults = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for m in MARKED.finditer(text):
                start = unescaped(m.group(1))
                if start and not any(s.startswith(start) for s in sources):
                    line = text.count("\n", 0, m.start()) + 1
                    rel = os.path.relpath(path, src)
                    faults.append(f"{rel}:{line}: \"{start}\" is marked, but lupdate did not "
                                  "take it")
    return faults


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    lupdate, src, catalogues = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for ts in catalogues:
            copy = os.path.join(tmp, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions",
                                  "cpp,h", src, "-ts", copy], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{ts}: lupdate failed:\n{run.stdout}{run.stderr}")
                failed = True
                continue
            # lupdate's warnings name texts it cannot take (a tr() outside a
            # class it knows, a context it cannot tell): each one is a fault.
            warnings = [l for l in (run.stdout + run.stderr).splitlines() if l.strip()]
            faults = warnings + faults_of(copy) + dropped(src, copy)
            if faults:
                failed = True
                print(f"{os.path.basename(ts)}: {len(faults)} untranslated or faulty:")
                for f in faults:
                    print("  " + f)
            else:
                print(f"{os.path.basename(ts)}: every text translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
