# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the 640 x 440 design pixels of the main and cover windows are on
the screen: the area below the menu bar, scaled uniformly, centred."""

from xsession import Failure, wait_until

DESIGN_W, DESIGN_H = 640, 440
MAIN_BACK = (255, 255, 128)   # the main-menu screen's light yellow
WHITE = (255, 255, 255)
COLOUR_BOX = (192, 192, 192)


def twips(t):
    return t / 15.0


class Stage:
    def __init__(self, width, height, menu):
        self.width, self.height, self.menu = width, height, menu
        area_h = height - menu
        self.scale = min(width / DESIGN_W, area_h / DESIGN_H)
        self.left = (width - DESIGN_W * self.scale) / 2
        self.top = menu + (area_h - DESIGN_H * self.scale) / 2

    def at(self, x, y):
        """Window pixel of design point (x, y)."""
        return self.left + x * self.scale, self.top + y * self.scale

    def __repr__(self):
        return "Stage(%dx%d, menu %d, scale %.3f, origin %.1f,%.1f)" % (
            self.width, self.height, self.menu, self.scale, self.left, self.top)


def measure_main(desk, wid):
    """The stage of the main window, from the main-menu screen: its yellow
    fills everything below the menu bar."""
    w, h = desk.size(wid)
    pic = desk.grab(wid)
    if (pic.width, pic.height) != (w, h):
        raise Failure("window picture %dx%d for a %dx%d window" % (pic.width, pic.height, w, h))
    tops = set()
    for x in (3, w - 3):
        run = pic.column_run(x, MAIN_BACK)
        if run is None or run[1] != h - 1:
            raise Failure("no light yellow main-menu screen in column %d: %r" % (x, run))
        tops.add(run[0])
    if len(tops) != 1 or not 10 <= min(tops) <= 80:
        raise Failure("menu bar height not clear: the yellow starts at %s" % sorted(tops))
    return Stage(w, h, tops.pop())


def verify_cover(desk, wid, stage, timeout=5):
    """The cover's light grey colour box (8700, 780, 615 x 3960 twips) must
    come to lie where the stage says, to within a few pixels."""
    w, h = desk.size(wid)
    if (w, h) != (stage.width, stage.height):
        raise Failure("cover window %dx%d, main window %dx%d" % (w, h, stage.width, stage.height))
    left, top = stage.at(twips(8700), twips(780))
    _, bottom = stage.at(0, twips(780 + 3960))
    _, middle = stage.at(0, twips(780 + 3960 / 2))
    found = []

    def placed():
        pic = desk.grab(wid)
        row = pic.row_run(int(middle), COLOUR_BOX)
        # Below the letter strips, which end at design y 33.
        column = pic.column_run(int(left + 2 * stage.scale), COLOUR_BOX,
                                start=int(stage.at(0, 40)[1])) if row else None
        found[:] = [row, column]
        return (row is not None and column is not None and abs(row[0] - left) <= 3
                and abs(column[0] - top) <= 3 and abs(column[1] + 1 - bottom) <= 3)
    try:
        wait_until("the colour box", placed, timeout, step=0.1)
    except Failure:
        raise Failure("cover colour box at x %r, y %r; expected x %.0f, y %.0f..%.0f (%r)"
                      % (found[0], found[1], left, top, bottom, stage))
