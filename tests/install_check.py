#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What `cmake --install` puts into a prefix: the program, its sound and station modules,
its sounds and help, the desktop entry (valid by desktop-file-validate) and
its icons at 48 px and as SVG among the others, the AppStream metainfo
(valid by appstreamcli), the manual page, the shell completions, the
copyright file and changelog, and never the build folder's marker.

    install_check.py BUILD_DIR APP_ID
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ICON_SIZES = (32, 48, 64, 128)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    app_id = sys.argv[2]
    for tool, package in (("desktop-file-validate", "desktop-file-utils"),
                          ("appstreamcli", "appstream")):
        if not shutil.which(tool):
            print("install_check: %s missing: install %s" % (tool, package))
            return 1
    failures = []
    manifest = os.path.join(build, "install_manifest.txt")
    before = open(manifest, "rb").read() if os.path.exists(manifest) else None
    prefix = tempfile.mkdtemp(prefix="esp-install-")
    try:
        # The component install writes its own list, not the user's one.
        done = subprocess.run(["cmake", "--install", build, "--prefix", prefix,
                               "--component", "Unspecified"],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            print("install_check: cmake --install failed:\n" + done.stdout)
            return 1
        share = os.path.join(prefix, "share")
        wanted = [os.path.join(prefix, "bin", "esp"),
                  os.path.join(share, "applications", app_id + ".desktop"),
                  os.path.join(share, "icons", "hicolor", "scalable", "apps", app_id + ".svg")]
        wanted += [os.path.join(share, "kobu-esp", n)
                   for n in ("c.wav", "chord.wav", "tada.wav", "kobu_esp.hlp", "cs.hlp")]
        # The sound and station modules, where the program looks for them
        # relative to bin/.
        wanted += [os.path.join(prefix, "libexec", "kobu-esp", m)
                   for m in ("esp_sound.so", "esp_station.so")]
        metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
        wanted += [metainfo, os.path.join(share, "man", "man1", "esp.1.gz"),
                   os.path.join(share, "bash-completion", "completions", "esp"),
                   os.path.join(share, "zsh", "site-functions", "_esp"),
                   os.path.join(share, "doc", "kobu-esp", "copyright"),
                   os.path.join(share, "doc", "kobu-esp", "changelog.gz")]
        for size in ICON_SIZES:
            png = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps",
                               app_id + ".png")
            wanted.append(png)
            if os.path.exists(png) and png_size(png) != (size, size):
                failures.append("%s is %r, not %dx%d" % (png, png_size(png), size, size))
        for path in wanted:
            if not os.path.isfile(path):
                failures.append("not installed: " + os.path.relpath(path, prefix))

        svg = wanted[2]
        if os.path.isfile(svg):
            try:
                root = ET.parse(svg).getroot()
                if root.tag != "{http://www.w3.org/2000/svg}svg" or not root.get("viewBox"):
                    failures.append("the SVG icon has no svg root with a viewBox")
                if len(list(root.iter())) < 5:
                    failures.append("the SVG icon draws almost nothing")
            except ET.ParseError as e:
                failures.append("the SVG icon does not parse: %s" % e)

        desktop = wanted[1]
        if os.path.isfile(desktop):
            v = subprocess.run(["desktop-file-validate", desktop], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
            if v.returncode != 0 or "error" in v.stdout:
                failures.append("desktop-file-validate: " + v.stdout.strip())
            entries = dict(line.split("=", 1) for line in open(desktop).read().splitlines()
                           if "=" in line and not line.startswith("#"))
            if entries.get("Icon") != app_id:
                failures.append("Icon= is %r, not the installed icon's name" % entries.get("Icon"))
            if entries.get("Exec", "").split()[:1] != ["esp"]:
                failures.append("Exec= is %r, not the installed program" % entries.get("Exec"))

        if os.path.isfile(metainfo):
            for args in (["validate", "--no-net", "--pedantic", metainfo],
                         ["validate-tree", "--no-net", "--pedantic", prefix]):
                v = subprocess.run(["appstreamcli"] + args, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
                if (v.returncode != 0 or "Validation was successful." not in v.stdout
                        or "dir-no-metadata-found" in v.stdout):
                    failures.append("appstreamcli %s: %s" % (args[0], v.stdout.strip()))
            text = open(metainfo).read()
            if "<id>%s</id>" % app_id not in text or "%s.desktop" % app_id not in text:
                failures.append("the metainfo does not name the app id and its desktop entry")

        for folder, _, files in os.walk(prefix):
            if "esp-build-folder" in files:
                failures.append("the build folder's marker was installed into "
                                + os.path.relpath(folder, prefix))
        after = open(manifest, "rb").read() if os.path.exists(manifest) else None
        if after != before:
            failures.append("the build's install_manifest.txt was changed")
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("install_check: %d files in place, desktop entry valid" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
