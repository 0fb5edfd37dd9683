#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as scripts/package.sh makes it: its control fields,
its files (all under /usr, the program stripped, nothing of a build folder),
its changelog at the package's version, lintian with no tag but those the
README explains, the metainfo and the desktop entry valid by appstreamcli
and desktop-file-validate, and the manual page read by man without a
warning.

    package_check.py PACKAGE.deb CHANGELOG
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

APP_ID = "org.kobu.esp"
# Tags the README's "Debian package" section explains; any other fails.
EXPLAINED = {"hardening-no-fortify-functions"}
FILES = [
    "usr/bin/esp",
    "usr/libexec/kobu-esp/esp_sound.so",
    "usr/libexec/kobu-esp/esp_station.so",
    "usr/share/applications/%s.desktop" % APP_ID,
    "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
    "usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
    "usr/share/man/man1/esp.1.gz",
    "usr/share/bash-completion/completions/esp",
    "usr/share/zsh/vendor-completions/_esp",
    "usr/share/doc/kobu-esp/copyright",
    "usr/share/doc/kobu-esp/changelog.gz",
] + ["usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in (32, 48, 64, 128)] + [
    "usr/share/kobu-esp/" + n for n in ("c.wav", "chord.wav", "tada.wav", "kobu_esp.hlp", "cs.hlp")]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          timeout=600, **kw)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    deb, changelog = os.path.abspath(sys.argv[1]), sys.argv[2]
    for tool, package in (("lintian", "lintian"), ("appstreamcli", "appstream"),
                          ("desktop-file-validate", "desktop-file-utils"),
                          ("dpkg-parsechangelog", "dpkg-dev"), ("man", "man-db")):
        if not shutil.which(tool):
            print("package_check: %s missing: install %s" % (tool, package))
            return 1
    failures = []
    fields = {}
    for name in ("Package", "Version", "Architecture", "Maintainer", "Depends", "Section",
                 "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    version = run(["dpkg-parsechangelog", "-l", changelog, "-S", "Version"]).stdout.strip()
    if fields["Package"] != "kobu-esp" or fields["Architecture"] != "amd64":
        failures.append("package %s for %s" % (fields["Package"], fields["Architecture"]))
    if os.path.basename(deb) != "kobu-esp_%s_amd64.deb" % fields["Version"]:
        failures.append("the file is named %s" % os.path.basename(deb))
    if fields["Version"] != version:
        failures.append("version %s, but the changelog's is %s" % (fields["Version"], version))
    for needed in ("libqt6widgets6", "libqt6multimedia6", "libqt6network6", "libssl3", "libc6",
                   "fonts-liberation"):
        if needed not in fields["Depends"]:
            failures.append("Depends has no %s: %s" % (needed, fields["Depends"]))
    if len(fields["Description"].splitlines()) < 5:
        failures.append("the description has no real extended part")
    if not re.match(r".+ <[^@ ]+@[^@ ]+>$", fields["Maintainer"]):
        failures.append("Maintainer is %r" % fields["Maintainer"])

    root = tempfile.mkdtemp(prefix="esp-package-")
    try:
        listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
        paths = [line.split()[-1].lstrip("./") for line in listing]
        for want in FILES:
            if want not in paths:
                failures.append("not in the package: " + want)
        for path in paths:
            if path and not path.startswith("usr/"):
                failures.append("outside /usr: " + path)
            if "esp-build-folder" in path or path.startswith("usr/local"):
                failures.append("does not belong in the package: " + path)
        run(["dpkg-deb", "-x", deb, root])
        packed = run(["dpkg-parsechangelog", "-l",
                      os.path.join(root, "usr/share/doc/kobu-esp/changelog.gz"), "-S",
                      "Version"]).stdout.strip()
        if packed != fields["Version"]:
            failures.append("the packed changelog is at %r" % packed)
        for elf in ("usr/bin/esp", "usr/libexec/kobu-esp/esp_sound.so",
                    "usr/libexec/kobu-esp/esp_station.so"):
            sections = run(["readelf", "-S", "-W", os.path.join(root, elf)]).stdout
            if ".symtab" in sections or ".debug_" in sections:
                failures.append(elf + " is not stripped")

        lint = run(["lintian", "--pedantic", "-I", "-E", "--show-overrides", deb])
        tags = [line for line in lint.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        for line in tags:
            tag = line.split()[2] if len(line.split()) > 2 else line
            if tag not in EXPLAINED:
                failures.append("lintian: " + line)
        print("lintian: %s" % ("; ".join(tags) if tags else "no tags"))

        metainfo = os.path.join(root, "usr/share/metainfo/%s.metainfo.xml" % APP_ID)
        for args in (["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                     ["appstreamcli", "validate-tree", "--no-net", "--pedantic", root]):
            checked = run(args)
            if checked.returncode != 0 or "Validation was successful." not in checked.stdout:
                failures.append(" ".join(args[:2]) + ": " + checked.stdout.strip())
        print("appstreamcli: " + run(["appstreamcli", "validate", "--no-net", "--pedantic",
                                      metainfo]).stdout.strip())
        desktop = os.path.join(root, "usr/share/applications/%s.desktop" % APP_ID)
        checked = run(["desktop-file-validate", desktop])
        if checked.returncode != 0 or checked.stdout.strip():
            failures.append("desktop-file-validate: " + checked.stdout.strip())
        page = run(["man", "--warnings", "-l", os.path.join(root, "usr/share/man/man1/esp.1.gz")],
                   env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        if page.returncode != 0 or "esp - " not in page.stdout or "warning" in page.stdout:
            failures.append("man -l esp.1.gz: " + page.stdout[-500:])
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("package_check: %s, %d files, lintian clean but for the tags the README explains"
          % (os.path.basename(deb), len([p for p in paths if p and not p.endswith("/")])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
