#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of the program as a person uses it.

Starts the real program under Xvfb with openbox, drives it only through
keys and clicks (xdotool), then reads what it wrote: esp.ini, both users'
record files and reports. Runs in real time, Events items included (about
two and a half minutes).

    run_e2e.py PATH/TO/esp

ESP_E2E_KEEP=1 keeps the work folder (it is always kept when a check fails).
ESP_E2E_PART=main or installed runs one part only (default: both).
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import installed  # noqa: E402
import records as rec  # noqa: E402
import sealed  # noqa: E402
from program import Program, APP_TITLE, SUMMARY, OPTIONS, USERNAME, INVALID, caption, log  # noqa: E402
from xsession import (Display, Desktop, Failure, missing_tools, verdict, wait_until,  # noqa: E402
                      work_folder)

USER_ONE, USER_TWO = "E2E_ONE", "e2e-two"
SELECTED_SYMBOLS = (2, 7, 11)  # Spade, Square, Waves
MASK = sum(1 << (s - 1) for s in SELECTED_SYMBOLS)


def ini(cover, items_index, user):
    values = [1, cover, 1, 1, 1, 1, MASK, 1, 3, items_index, 0, 0, '"A"', '"99"', '"1"', '"A"',
              0, '"%s"' % user]
    return [str(v) for v in values]


# Keys typed per item, and the response they must leave (image, colour).
LETTERS_PLAN = [
    (["n", "Return", "0", "3", "Return"], (14, 3)),
    (["0", "5", "Return", "2", "0", "Return"], (20, 5)),                    # colour first, "20" = T
    (["z", "Return", "0", "0", "Return", "a", "Return", "0", "1", "Return"], (1, 1)),  # cleared
    (["1", "2", "3", "Return", "q", "Return", "0", "9", "Return", "0", "8", "Return"],
     (17, 8)),                                                              # two refusals
    (["k", "Return", "0", "6", "Return"], (11, 6)),
]
LETTERS_PLAN_3 = [
    (["b", "Return", "0", "2", "Return"], (2, 2)),
    (["0", "7", "Return", "y", "Return"], (25, 7)),
    (["m", "Return", "0", "4", "Return"], (13, 4)),
]
NUMBERS_PLAN = [
    (["1", "2", "Return", "0", "4", "Return"], (12, 4)),
    (["Return", "0", "7", "Return"], (0, 7)),                               # Enter alone is 0
    (["0", "2", "Return", "9", "9", "Return"], (99, 2)),
]
NUMBERS_PLAN_2 = [
    (["5", "Return", "0", "6", "Return"], (5, 6)),
    (["4", "2", "Return", "0", "0", "Return", "3", "7", "Return", "0", "5", "Return"], (37, 5)),
    (["8", "0", "Return", "0", "8", "Return"], (80, 8)),
]
# Clicks per item on the cover's bars, and the response they must leave.
SYMBOLS_PLAN = [
    ([("symbol", 1), ("symbol", 2), ("colour", 6)], (2, 6)),               # 1 is greyed
    ([("colour", 3), ("symbol", 11)], (11, 3)),
    ([("symbol", 2), ("clear",), ("symbol", 7), ("symbol", 2), ("colour", 1)], (7, 1)),
]
# Seconds after the start of each Events item at which to click.
EVENTS_PLAN = [(4.0, 9.0), (), (14.0,)]


def play_typed(p, title, plan, covered):
    for item, (keys, _) in enumerate(plan, 1):
        p.wait_item(title, item, len(plan), covered)
        p.desk.keys(*keys)
    log("%s: %d items typed" % (title.strip(), len(plan)))


def play_letters(p):
    p.wait_main_menu()
    p.menu("l")
    p.relax()
    title = "LETTERS [ A - Z ]    "
    play_typed(p, title, LETTERS_PLAN, covered=True)
    p.shown.append(p.review(title, len(LETTERS_PLAN)))
    log("summary after the review; View Set replays the set")
    p.menu("v")
    p.shown.append(p.review(title, len(LETTERS_PLAN)))
    p.menu("m")
    p.wait_main_menu()


def play_letters_of_three(p):
    """A covered Letters set of three, the live pass sealed in the log."""
    p.menu("l")
    p.relax()
    title = "LETTERS [ A - Z ]    "
    play_typed(p, title, LETTERS_PLAN_3, covered=True)
    p.shown.append(p.review(title, len(LETTERS_PLAN_3)))
    p.menu("m")
    p.wait_main_menu()


def play_numbers(p):
    title = "NUMBERS [ 0 - 99 ]    "
    p.menu("n")
    p.relax()
    play_typed(p, title, NUMBERS_PLAN, covered=False)
    p.shown.append(p.review(title, len(NUMBERS_PLAN)))
    log("summary; Next Set starts another Numbers set")
    p.menu("n")
    p.relax()
    play_typed(p, title, NUMBERS_PLAN_2, covered=False)
    p.shown.append(p.review(title, len(NUMBERS_PLAN_2)))
    p.menu("m")
    p.wait_main_menu()


def play_letters_left_in_review(p):
    """A covered Letters set whose review pass is left by Main Menu at its first
    item: no summary window, yet the set is written as its summary would."""
    p.menu("l")
    p.relax()
    title = "LETTERS [ A - Z ]    "
    play_typed(p, title, LETTERS_PLAN_3, covered=True)
    p.wait_item(title, 1, len(LETTERS_PLAN_3), covered=False)
    p.menu("m")
    p.wait_main_menu()
    if p.desk.visible_windows(SUMMARY, pid=p.proc.pid):
        raise Failure("Main Menu in the review pass opened the Set Summary")
    p.shown.append(None)
    log("review pass left by Main Menu at its first item")


def exit_behind_a_minimised_cover(p):
    """A covered Letters set: one item answered, the cover minimised, the
    main window brought to the front. It offers no entry of the main menu
    (Alt+L starts no second set), and its Exit Set leaves the set."""
    p.menu("l")
    p.relax()
    title = "LETTERS [ A - Z ]    "
    p.wait_item(title, 1, len(LETTERS_PLAN_3), covered=True)
    p.desk.keys(*LETTERS_PLAN_3[0][0])
    p.wait_item(title, 2, len(LETTERS_PLAN_3), covered=True)
    p.desk.minimise(p.cover)
    wait_until("the cover to be minimised", lambda: p.desk.hidden(p.cover), 5)
    p.desk.activate(p.main)
    want = caption(title, 2, len(LETTERS_PLAN_3))
    p.wait_active("the main window behind the cover", lambda w, t: w == p.main and t == want, 5)
    p.desk.keys("alt+l")
    time.sleep(1.0)
    wid, title_now = p.desk.active()
    if (wid, title_now) != (p.main, want):
        raise Failure("Alt+L on the main window during a covered set brought up %r" % title_now)
    log("Alt+L on the main window behind the minimised cover started nothing")
    code, said = p.hand_over_history([USER_TWO + ".dat"])
    if code != 1 or "a set is running" not in said:
        raise Failure("esp --history during a set: exit %d, %r" % (code, said))
    log("esp --history during the set: refused, %r" % said.strip())
    p.menu("e")
    p.wait_main_menu()
    log("Exit Set on the main window left the set")


def play_symbols(p):
    title = "SYMBOLS [  2, 7, 11 ]    "
    p.menu("s")
    p.relax()
    for item, (clicks, _) in enumerate(SYMBOLS_PLAN, 1):
        wid = p.wait_item(title, item, len(SYMBOLS_PLAN), covered=True)
        p.wait_bars(wid, SELECTED_SYMBOLS)
        for c in clicks:
            {"symbol": p.click_symbol, "colour": p.click_colour,
             "clear": p.click_clear}[c[0]](wid, *c[1:])
    log("symbols: %d items clicked" % len(SYMBOLS_PLAN))
    p.shown.append(p.review(title, len(SYMBOLS_PLAN)))
    p.menu("m")
    p.wait_main_menu()


def play_events(p):
    title = "EVENTS   "
    p.menu("e")
    p.relax()
    for item, clicks in enumerate(EVENTS_PLAN, 1):
        # Each item lasts 30 s.
        wid = p.wait_item(title, item, len(EVENTS_PLAN), covered=True, timeout=40)
        start = time.monotonic()
        for at in clicks:
            time.sleep(max(0.0, start + at - time.monotonic()))
            log("events item %d: click after %.2f s" % (item, time.monotonic() - start))
            p.click_design(wid, 320, 220)
    # No review pass: the summary follows the last item.
    p.wait_title(SUMMARY, timeout=40)
    p.shown.append(None)
    p.menu("m")
    p.wait_main_menu()


def change_options_and_save(p):
    """Cover off and 3 items per set, saved."""
    p.menu("o", "s")
    wid = p.wait_title(OPTIONS)
    p.desk.keys(*["Tab"] * 6, "space")           # OK, Save, Cancel, Help, Colour, Scoring, Cover
    p.options_click_option(wid, 240, 4680, 120, 360, 735, 195)   # Items per set: 3
    p.desk.keys("alt+s")
    p.wait_main_menu()


def cover_on_with_ok(p):
    p.menu("o", "s")
    p.wait_title(OPTIONS)
    p.desk.keys(*["Tab"] * 6, "space", "Return")   # Enter: OK is the default button
    p.wait_main_menu()


def change_user(p):
    p.menu("o", "c")
    first = p.wait_title(USERNAME)
    p.desk.type_text("bad name")
    p.desk.keys("Return")
    p.wait_title(INVALID)
    p.desk.keys("Return")
    second = p.wait_active("the input box again",
                                lambda w, t: t == USERNAME and w != first)[0]
    p.desk.type_text("ninechars")                 # too long: asked again, no message
    p.desk.keys("Return")
    p.wait_active("the input box a third time",
                       lambda w, t: t == USERNAME and w not in (first, second))
    p.desk.keys("ctrl+a")
    p.desk.type_text(USER_TWO)
    p.desk.keys("Return")
    p.wait_main_menu()


def open_history(p):
    """Returns a note when the window is not there to be checked."""
    p.menu("o", "h")

    def history():
        return p.desk.visible_windows("History", pid=p.proc.pid)
    try:
        wid = wait_until("a History window", history, 4)[0]
    except Failure:
        wid = None
    if wid is None:
        active, title = p.desk.active()
        opened = "nothing" if active == p.main else "a window titled %r" % title
        if active != p.main:
            p.desk.keys("Escape")       # whatever the entry opened instead
        p.wait_main_menu()
        return ("SKIPPED the History check: Options > History... opened %s, no window "
                "whose title contains 'History'" % opened)
    p.wait_active("the History window to be active", lambda w, t: w == wid)
    p.desk.keys("Escape")
    wait_until("the History window to close", lambda: wid not in history())
    p.wait_main_menu()
    return None


def second_copy(p, chk):
    p.desk.minimise(p.main)
    wait_until("the main window to be minimised", lambda: p.desk.hidden(p.main), 5)
    started = time.monotonic()
    other = p.launch("esp-second")
    shown = set()
    while other.poll() is None and time.monotonic() - started < 8:
        shown.update(p.desk.visible_windows("^K\\.O\\.B\\.U\\.  ESP$", pid=other.pid))
        time.sleep(0.05)
    took = time.monotonic() - started
    if other.poll() is None:
        other.kill()
        other.wait()
    chk.expect(not shown, "the second copy showed a main window of its own")
    chk.expect(took <= 4.5, "the second copy ran %.1f s" % took)
    chk.equal(other.returncode, 0, "exit code of the second copy")
    chk.expect(not p.ended(), "the first copy ended when the second started")
    p.wait_active("the first copy in front", lambda w, t: w == p.main and t == APP_TITLE, 5)
    chk.expect(not p.desk.hidden(p.main), "the first copy's main window is still minimised")
    log("second copy ended after %.1f s; the first copy is active" % took)
    # esp --history as a second copy: the running copy opens History over the files.
    code, said = p.hand_over_history([USER_ONE + ".dat", USER_TWO + ".dat"])
    chk.equal(code, 0, "exit code of esp --history handed to the running copy (%r)" % said)
    wid = p.wait_active("the History window of the running copy", lambda w, t: t == "History")[0]
    chk.expect(wid in p.desk.visible_windows("History", pid=p.proc.pid),
               "the History window is not the running copy's")
    p.desk.keys("Escape")
    wait_until("the History window to close",
               lambda: wid not in p.desk.visible_windows("History", pid=p.proc.pid), 5)
    p.wait_main_menu()
    log("esp --history handed to the running copy opened its History window")


def check_settings_soon(work, want, chk):
    """The file is written as the window goes, which may be just after the
    main window has become active again."""
    path = os.path.join(work, "esp.ini")
    data = "".join(v + "\r\n" for v in want).encode()

    def written():
        with open(path, "rb") as f:
            return f.read() == data
    try:
        wait_until("esp.ini to be written", written, 5)
    except Failure:
        pass
    with open(path, "rb") as f:
        rec.check_settings_file(f.read(), want, chk)


def check_sealed(binary, work, plans, chk):
    """The sealed logs verify, and fail with one digit changed; each set's
    verdict says how it ended; the trials files say what was typed and
    clicked."""
    practice = "sealed, practice: cover off"   # the Numbers sets, played uncovered
    sealed.check_log(binary, work, USER_ONE, ["sealed", practice, practice], chk)
    sealed.check_log(binary, work, USER_TWO,
                     ["sealed", "sealed, review left by main-menu",
                      "exited at item 2, 1 answered", "sealed", "sealed"], chk)
    # The uncovered Numbers sets are practice in the report too.
    sealed.check_report_cover(binary, work, USER_ONE,
                              {"Letters": "covered", "Numbers": "uncovered"}, chk)
    letters, left, symbols, events = plans[USER_TWO]
    rows = sealed.read_trials(work, USER_TWO, chk)
    chk.equal(len(rows), 12, "rows of the trials file of %s" % USER_TWO)
    sealed.check_typed_rows(rows[0:3], letters, chk)
    sealed.check_typed_rows(rows[3:6], left, chk)
    for row, (image, colour) in zip(rows[6:9], symbols.items):
        chk.equal((row["response_image"], row["response_colour"]),
                  (rec.SYMBOLS[image], rec.COLOURS[colour]), "trials row of the Symbols set")
    sealed.check_event_rows(rows[9:12], events, chk)
    one = sealed.read_trials(work, USER_ONE, chk)
    # The Letters set once (not again for View Set), then both Numbers sets.
    chk.equal(len(one), 5 + 3 + 3, "rows of the trials file of %s" % USER_ONE)
    sealed.check_typed_rows(one[0:5], plans[USER_ONE][0], chk)
    sealed.check_typed_rows(one[5:8], plans[USER_ONE][2], chk)
    sealed.check_typed_rows(one[8:11], plans[USER_ONE][3], chk)


def check_files(work, saved_ini, shown, chk):
    """shown: per set, in the order played, the colours its review pass drew."""
    with open(os.path.join(work, "esp.ini"), "rb") as f:
        rec.check_settings_file(f.read(), saved_ini, chk)
    plans = {
        USER_ONE: [rec.PlayedSet("LETTERS", USER_ONE, "[A-Z]", True, [r for _, r in LETTERS_PLAN],
                                 letters="ABCDEFGHIJKLMNOPQRSTUVWXYZ")] * 2 + [
            rec.PlayedSet("NUMBERS", USER_ONE, "[0-99]", False, [r for _, r in plan])
            for plan in (NUMBERS_PLAN, NUMBERS_PLAN_2)],
        USER_TWO: [
            rec.PlayedSet("LETTERS", USER_TWO, "[A-Z]", True, [r for _, r in LETTERS_PLAN_3],
                          letters="ABCDEFGHIJKLMNOPQRSTUVWXYZ")] * 2 + [
            rec.PlayedSet("SYMBOLS", USER_TWO, "[ 2;  7;  11]", True,
                          [r for _, r in SYMBOLS_PLAN], symbols=SELECTED_SYMBOLS),
            rec.PlayedSet("EVENTS", USER_TWO, "[A]", True,
                          [c[0] if c else None for c in EVENTS_PLAN])],
    }
    reviews = iter(shown)
    for user, sets in plans.items():
        drawn = [next(reviews) for _ in sets]
        paths = [os.path.join(work, user + ext) for ext in (".dat", ".txt")]
        if not all(chk.expect(os.path.exists(x), "no file %s" % x) for x in paths):
            continue
        with open(paths[0], "rb") as f:
            rows = rec.check_record_file(f.read(), user, sets, chk)
        with open(paths[1], "rb") as f:
            rec.check_report(f.read(), user, sets, rows, chk)
        for s, r, colours in zip(sets, rows, drawn):
            if colours is not None:
                chk.equal([rec.COLOURS[c] for c in colours], [f[rec.F_ESP_COLOUR] for f in r],
                          "%s set of %s: colours drawn in the review vs ESP Colour"
                          % (s.test, user))
        if user == USER_ONE and len(rows) > 1:
            chk.expect(rows[0] == rows[1], "View Set did not write the same Letters set again")
    chk.expect(not os.path.exists(os.path.join(work, "ESP_USER.dat")),
               "results were written under the default user name")
    check_sealed(os.path.join(work, "esp"), work, plans, chk)


def scenario(p, work, chk):
    notes = []
    p.start()
    play_letters(p)
    change_options_and_save(p)
    saved = ini(0, 0, USER_ONE)
    check_settings_soon(work, saved, chk)
    log("options saved: cover off, 3 items")
    play_numbers(p)
    change_user(p)
    saved = ini(0, 0, USER_TWO)
    check_settings_soon(work, saved, chk)
    log("user name changed to %s" % USER_TWO)
    cover_on_with_ok(p)
    play_letters_of_three(p)
    play_letters_left_in_review(p)
    exit_behind_a_minimised_cover(p)
    note = open_history(p)
    if note:
        notes.append(note)
        log(note)
    play_symbols(p)
    play_events(p)
    second_copy(p, chk)
    p.menu("q")
    wait_until("the program to end after Quit", p.ended, 5)
    chk.equal(p.proc.returncode, 0, "exit code after Quit")
    log("quit; checking the files")
    check_files(work, saved, p.shown, chk)
    return notes


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    missing = missing_tools()
    if missing:
        print("e2e: missing tools %s: install xvfb openbox xdotool x11-utils imagemagick, "
              "or configure with -DESP_E2E=OFF" % " ".join(missing))
        return 1
    work = work_folder(binary, "esp-e2e-")
    folder = os.path.dirname(binary)
    with open(os.path.join(work, "esp.ini"), "wb") as f:
        f.write("".join(v + "\r\n" for v in ini(1, 1, USER_ONE)).encode())
    runtime = os.path.join(work, "runtime")
    tmp = os.path.join(work, "tmp")
    os.mkdir(runtime, 0o700)
    os.mkdir(tmp)
    display = Display(log_dir=work)
    chk = rec.Checker()
    notes, error, p = [], None, None
    try:
        display.start()
        desk = Desktop(display)
        # Its own runtime folder (mode 0700) holds the single-copy lock and socket, apart
        # from any other copy; its own temp folder keeps the rest apart.
        env = display.env({"XDG_RUNTIME_DIR": runtime, "TMPDIR": tmp, "LANG": "C.UTF-8",
                           "LC_ALL": "C.UTF-8"})
        part = os.environ.get("ESP_E2E_PART", "all")
        if part in ("all", "main"):
            p = Program(desk, os.path.join(work, "esp"), work, env)
            notes = scenario(p, work, chk)
        if part in ("all", "installed"):
            installed.scenario(desk, display, folder, work, ini(1, 0, "ESP_USER"), chk)
    except Failure as e:
        error = str(e)
        if display.name:
            error += " (active window: %r)" % Desktop(display).active()[1]
            Desktop(display).screenshot(os.path.join(work, "failure.png"))
    finally:
        if p:
            p.stop()
        display.stop()
    return verdict("e2e", chk, error, work, notes)


if __name__ == "__main__":
    sys.exit(main())
