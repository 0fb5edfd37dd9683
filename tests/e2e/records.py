# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of what the program wrote: esp.ini, the record files (NAME.dat)
and the text reports (NAME.txt), against the sets that were played.

A played set is a PlayedSet: the test, the settings it ran with and, for
every item, the response that was typed or clicked.
"""

from dataclasses import dataclass, field
from fractions import Fraction
import math
import re

COLOURS = ["", "Black", "Brown", "Blue", "Magenta", "Green", "Red", "Yellow", "Grey"]
SYMBOLS = ["", "Heart", "Spade", "Diamond", "Club", "Circle", "Triangle", "Square", "Line",
           "Star", "Infinity", "Waves", "Cross"]
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]

HEADER = ",".join(n.ljust(10) if n != "Range" else "Range" + " " * 32 for n in [
    "UserName", "Day", "Date", "Time", "Mode", "Range", "Colour", "Cover", "Mousebars",
    "Timing", "Item #", "ESP Colour", "ESP Image", "ESP Time", "Usr Colour", "Usr Image",
    "Usr Time", "10's", " 1's", "Letter", "Symbol", "Colour", "Time Diff"])

TABLE_HEADS = {
    "LETTERS": (" " * 41 + "       Letter    Colour",
                "Item #   Actual Display    Your Selection       Match     Match"),
    "NUMBERS": (" " * 41 + "    10's Digit  1's Digit   Colour",
                "Item #   Actual Display    Your Selection       Match      Match     Match"),
    "SYMBOLS": (" " * 41 + "       Symbol    Colour",
                "Item #   Actual Display    Your Selection       Match     Match"),
    "EVENTS": (" " * 63 + "Display",
               "Item #   Actual Display At:    Your Selection    Difference    Colour"),
}

# Record fields by number.
F_USER, F_DAY, F_DATE, F_TIME, F_MODE, F_RANGE = 0, 1, 2, 3, 4, 5
F_ITEM, F_ESP_COLOUR, F_ESP_IMAGE, F_ESP_TIME = 10, 11, 12, 13
F_USR_COLOUR, F_USR_IMAGE, F_USR_TIME = 14, 15, 16
F_TENS, F_UNITS, F_LETTER, F_SYMBOL, F_COLOUR, F_DIFF = 17, 18, 19, 20, 21, 22


@dataclass
class PlayedSet:
    test: str                   # LETTERS, NUMBERS, SYMBOLS, EVENTS
    user: str
    range_text: str             # as the record file names it, e.g. "[A-Z]"
    cover: bool
    items: list = field(default_factory=list)  # (image, colour) or event seconds / None
    symbols: tuple = ()         # selected symbols of a Symbols set
    letters: str = ""           # allowed letters of a Letters set
    number_max: int = 99


def str_form(n):
    return ("%d" if n < 0 else " %d") % n


def tenths(x):
    """The "0.0 " format: nearest tenth, halves away from zero, one space."""
    x = Fraction(x)
    t = math.floor(abs(x) * 10 + Fraction(1, 2))
    return "%s%d.%d " % ("-" if x < 0 and t else "", t // 10, t % 10)


class Checker:
    def __init__(self):
        self.failures = []
        self.checked = 0

    def expect(self, ok, message):
        self.checked += 1
        if not ok:
            self.failures.append(message)
        return ok

    def equal(self, got, want, what):
        return self.expect(got == want, "%s: got %r, want %r" % (what, got, want))


def crlf_lines(data, what, chk):
    chk.expect(data.endswith(b"\r\n"), "%s does not end with CR LF" % what)
    text = data.decode("latin-1")
    lines = text.split("\r\n")
    chk.expect(all("\n" not in l and "\r" not in l for l in lines),
               "%s has a line not ended by CR LF" % what)
    return lines[:-1] if lines and lines[-1] == "" else lines


def check_settings_file(data, want, chk):
    """want: the 18 lines as the file must hold them (texts with quotes)."""
    lines = crlf_lines(data, "esp.ini", chk)
    chk.equal(len(lines), 18, "esp.ini line count")
    for i, (got, w) in enumerate(zip(lines, want), 1):
        chk.equal(got, w, "esp.ini line %d" % i)


def mark(ok):
    return "+" if ok else " "


def check_item_line(f, s, n, chk):
    """Fields f of item n (1-based) of played set s."""
    where = "%s set of %s, item %d" % (s.test, s.user, n)
    if not chk.equal(len(f), 23, where + " field count"):
        return
    chk.equal(f[F_USER], s.user, where + " user name")
    chk.expect(f[F_DAY] in WEEKDAYS, where + " day %r is no weekday" % f[F_DAY])
    chk.equal(f[F_MODE], s.test, where + " mode")
    chk.equal(f[F_RANGE], s.range_text, where + " range")
    chk.equal(f[6:10], ["Yes", "Yes" if s.cover else "No", "Yes", "None"],
              where + " colour, cover, mousebars, timing")
    chk.equal(f[F_ITEM], str_form(n), where + " item number")
    esp_colour, usr_colour = f[F_ESP_COLOUR], f[F_USR_COLOUR]
    chk.expect(esp_colour in COLOURS[1:], where + " target colour %r" % esp_colour)
    chk.equal(f[F_COLOUR], mark(esp_colour == usr_colour), where + " colour mark")
    image_marks = {F_TENS: " ", F_UNITS: " ", F_LETTER: " ", F_SYMBOL: " "}
    response = s.items[n - 1]
    if s.test == "EVENTS":
        check_event_fields(f, response, where, chk)
    else:
        image, colour = response
        chk.equal(usr_colour, COLOURS[colour], where + " response colour")
        chk.equal([f[F_ESP_TIME], f[F_USR_TIME], f[F_DIFF]], ["", "", ""],
                  where + " time fields")
        esp, usr = f[F_ESP_IMAGE], f[F_USR_IMAGE]
        if s.test == "LETTERS":
            chk.expect(len(esp) == 1 and esp in s.letters, where + " target letter %r" % esp)
            chk.equal(usr, chr(64 + image), where + " response letter")
            image_marks[F_LETTER] = mark(esp == usr)
        elif s.test == "NUMBERS":
            chk.equal(usr, "%3d" % image, where + " response number")
            ok = re.fullmatch(r" {1,2}\d{1,2}", esp) and len(esp) == 3
            if chk.expect(ok and int(esp) <= s.number_max, where + " target number %r" % esp):
                t = int(esp)
                image_marks[F_TENS] = mark(t // 10 == image // 10)
                image_marks[F_UNITS] = mark(t % 10 == image % 10)
        elif s.test == "SYMBOLS":
            chk.expect(esp in [SYMBOLS[k] for k in s.symbols], where + " target symbol %r" % esp)
            chk.equal(usr, SYMBOLS[image], where + " response symbol")
            image_marks[F_SYMBOL] = mark(esp == usr)
    for k, want in image_marks.items():
        chk.equal(f[k], want, where + " mark in field %d" % k)


def check_event_fields(f, planned, where, chk):
    t = f[F_ESP_TIME]
    if not chk.expect(re.fullmatch(r" \d{1,2}", t) and 6 <= int(t) <= 25,
                      where + " event time %r" % t):
        return
    event = int(t)
    r = f[F_USR_TIME]
    if not chk.expect(re.fullmatch(r" \d{1,2}", r), where + " response time %r" % r):
        return
    got = int(r)
    if planned is None:
        chk.equal(got, 0, where + " response seconds without a click")
    else:
        chk.expect(abs(got - planned) <= 1,
                   where + " response %d s for a click after %.1f s" % (got, planned))
    d = got - event
    chk.equal(f[F_DIFF], str_form(abs(d)) + ("  -" if d < 0 else " +"), where + " time diff")
    # A count of seconds is no colour guess: nothing to match the target colour.
    chk.equal(f[F_USR_COLOUR], "", where + " response colour")


def check_record_file(data, user, sets, chk):
    """sets: the PlayedSets written under user, in order. Returns the
    item lines split into fields, one list per set."""
    what = user + ".dat"
    lines = crlf_lines(data, what, chk)
    if not chk.expect(lines and lines[0] == HEADER, what + " does not start with the header"):
        return []
    body = lines[1:]
    chk.equal(sum(1 for l in body if l.startswith("UserName")), 0, what + " repeated headers")
    chk.equal(len(body), sum(len(s.items) for s in sets), what + " item line count")
    out, pos = [], 0
    for s in sets:
        rows = [l.split(",") for l in body[pos:pos + len(s.items)]]
        pos += len(s.items)
        for n, f in enumerate(rows, 1):
            check_item_line(f, s, n, chk)
        stamps = {tuple(f[F_DAY:F_TIME + 1]) for f in rows if len(f) == 23}
        chk.equal(len(stamps), 1, "%s %s set: day, date and time shared by its lines"
                  % (what, s.test))
        out.append(rows)
    return out


def chance(s):
    n = len(s.items)
    if s.test == "LETTERS":
        return {2: tenths(Fraction(n, len(s.letters))), 4: tenths(Fraction(n, 8))}
    if s.test == "SYMBOLS":
        return {3: tenths(Fraction(n, len(s.symbols))), 4: tenths(Fraction(n, 8))}
    c = {1: tenths(Fraction(n, 10)), 4: tenths(Fraction(n, 8))}
    if s.number_max == 99:
        c[0] = tenths(Fraction(n, 10))
    return c


def report_row(f, test):
    row = "%4d     " % int(f[F_ITEM]) + f[F_ESP_COLOUR][:8].ljust(8) + \
        f[F_ESP_IMAGE][:10].ljust(10) + f[F_USR_COLOUR][:8].ljust(8) + \
        f[F_USR_IMAGE][:15].ljust(15)
    if test == "NUMBERS":
        return row + f[F_TENS] + " " * 10 + f[F_UNITS] + " " * 9 + f[F_COLOUR]
    if test in ("LETTERS", "SYMBOLS"):
        return row + (f[F_LETTER] if test == "LETTERS" else f[F_SYMBOL]) + " " * 9 + f[F_COLOUR]
    return row + f[F_COLOUR]


def totals_lines(s, rows):
    count = {k: tenths(sum(1 for f in rows if f[k] == "+")) for k in
             (F_TENS, F_UNITS, F_LETTER, F_SYMBOL, F_COLOUR)}
    totals, chances = " " * 33 + "Your Totals", " " * 25 + "Chance Expectations"
    c = chance(s)
    if s.test == "EVENTS":
        return [totals]
    if s.test == "NUMBERS":
        if s.number_max == 99:
            totals += " " * 5 + count[F_TENS]
            chances += " " * 5 + c[0]
        totals += " " * 7 + count[F_UNITS] + " " * 6 + count[F_COLOUR]
        chances += " " * 7 + c[1] + " " * 6 + c[4]
    else:
        k, ck = (F_LETTER, 2) if s.test == "LETTERS" else (F_SYMBOL, 3)
        totals += " " * 5 + count[k] + " " * 6 + count[F_COLOUR]
        chances += " " * 5 + c[ck] + " " * 6 + c[4]
    return [totals, chances, ""]


def check_report(data, user, sets, records, chk):
    """records: the item fields of each set, as check_record_file returned them."""
    what = user + ".txt"
    lines = crlf_lines(data, what, chk)
    pos = 0
    for s, rows in zip(sets, records):
        where = "%s, %s report" % (what, s.test)
        if not rows:
            continue
        head = lines[pos] if pos < len(lines) else ""
        day, time = rows[0][F_DAY], rows[0][F_TIME]
        stamp = r"(%s), (%s) \d\d, \d{4}, %s\." % ("|".join(WEEKDAYS), "|".join(MONTHS),
                                                  re.escape(time))
        ok = re.fullmatch(re.escape(user.ljust(14)) + stamp, head) and head[14:].startswith(day)
        chk.expect(ok, where + " head line %r (record: %s %s)" % (head, day, time))
        want = ["Mode = %s  %s  " % (s.test, s.range_text)]
        if s.test == "EVENTS":
            want.append("Event Display Colour = default")
        want += ["Colour=Yes    Cover=%s    Mousebars=Yes    Timing=None"
                 % ("Yes" if s.cover else "No"), "~" * 76]
        want += list(TABLE_HEADS[s.test]) + ["-" * 76]
        want += [report_row(f, s.test) for f in rows]
        want += ["_" * 76] + totals_lines(s, rows)
        want += ["=" * 76, "Formatted using the FIXEDSYS font.", "=" * 76, ""]
        got = lines[pos + 1:pos + 1 + len(want)]
        for i, w in enumerate(want):
            g = got[i] if i < len(got) else None
            chk.equal(g, w, "%s line %d" % (where, i + 2))
        pos += 1 + len(want)
    chk.equal(len(lines), pos, what + " line count")
