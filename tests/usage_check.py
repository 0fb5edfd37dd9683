#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What is told about the command line besides --help, as written by
tools/esp_usage: the manual page renders without a warning and names every
option --help names; the bash completion offers the options, and after an
option the files of its kind; the zsh completion parses.

    usage_check.py PROGRAM USAGE_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def bash_complete(script, words, folder):
    """The words bash offers for the last of `words` (the command line
    typed so far), in `folder`."""
    line = " ".join("'%s'" % w for w in words)
    program = ('source "%s"; COMP_WORDS=(%s); COMP_CWORD=%d; _esp; '
               'printf "%%s\\n" "${COMPREPLY[@]}"' % (script, line, len(words) - 1))
    done = subprocess.run(["bash", "--norc", "-c", program], cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=30)
    return sorted(w for w in done.stdout.split("\n") if w), done.stderr


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, usage = sys.argv[1], sys.argv[2]
    failures = []
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", MANWIDTH="80")
    help_text = subprocess.run([program, "--help"], stdout=subprocess.PIPE, text=True,
                               env=env, timeout=30).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]+", help_text)))
    if len(options) < 5:
        failures.append("--help names only %r" % options)

    page = os.path.join(usage, "esp.1")
    if not shutil.which("man"):
        print("usage_check: man missing: install man-db")
        return 1
    shown = subprocess.run(["man", "--warnings", "-l", page], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, env=env, timeout=60)
    if shown.returncode != 0 or shown.stderr.strip():
        failures.append("man --warnings -l esp.1: %s" % shown.stderr.strip())
    text = shown.stdout
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES",
                    "ENVIRONMENT", "REPORTING BUGS"):
        if not re.search(r"^%s$" % section, text, re.M):
            failures.append("the manual page has no section %s" % section)
    for option in options:
        if option not in text:
            failures.append("the manual page does not name %s" % option)

    script = os.path.join(usage, "esp.bash")
    folder = tempfile.mkdtemp(prefix="esp-usage-")
    try:
        for name in ("A.dat", "A.log", "notes.txt"):
            open(os.path.join(folder, name), "w").close()
        os.mkdir(os.path.join(folder, "older"))
        cases = [
            (["esp", "--ver"], ["--verify", "--version"]),
            (["esp", "-"], sorted(options + ["-h", "-V"])),
            (["esp", "--report", ""], ["A.dat", "A.log", "older"]),
            (["esp", "--verify", ""], ["A.dat", "A.log", "older"]),
            (["esp", "--verify", "A.log", "A"], ["A.dat", "A.log"]),
            (["esp", "--export-trials", "n"], []),
            (["esp", "--report-columns", ""], []),
            (["esp", "--report", "--"], []),
        ]
        for words, want in cases:
            got, err = bash_complete(script, words, folder)
            if got != want or err:
                failures.append("bash completion of %r: %r, not %r %s"
                                % (" ".join(words), got, want, err.strip()))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for option in options:
        if option not in open(script).read():
            failures.append("the bash completion does not offer %s" % option)

    zsh_file = os.path.join(usage, "_esp")
    if not shutil.which("zsh"):
        failures.append("zsh missing: install zsh to check the zsh completion")
    else:
        parsed = subprocess.run(["zsh", "-n", zsh_file], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=30)
        if parsed.returncode != 0:
            failures.append("zsh -n _esp: " + parsed.stdout.strip())
    zsh_text = open(zsh_file).read()
    if not zsh_text.startswith("#compdef esp\n"):
        failures.append("_esp does not begin with #compdef esp")
    for option in options:
        if option not in zsh_text:
            failures.append("the zsh completion does not offer %s" % option)

    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("usage_check: manual page, bash and zsh completion agree with --help (%d options)"
          % len(options))
    return 0


if __name__ == "__main__":
    sys.exit(main())
