"""Where the 640 x 440 design pixels of the main and cover windows are on
the screen: the area below the menu bar, scaled uniformly, centred."""

from xsession import Failure

DESIGN_W, DESIGN_H = 640, 440
MAIN_BACK = (255, 255, 128)   # the main-menu screen's light yellow
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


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


def verify_cover(desk, wid, stage):
    """The cover shows a white margin left of its black rectangle (design x
    0 to 16, the rectangle starting at 240 twips); it must lie where the
    stage says, to within a few pixels."""
    w, h = desk.size(wid)
    if (w, h) != (stage.width, stage.height):
        raise Failure("cover window %dx%d, main window %dx%d" % (w, h, stage.width, stage.height))
    pic = desk.grab(wid)
    _, y = stage.at(0, DESIGN_H / 2)
    run = pic.row_run(int(y), WHITE)
    want_left, _ = stage.at(0, 0)
    want_right, _ = stage.at(twips(240), 0)
    if run is None or abs(run[0] - want_left) > 3 or abs(run[1] + 1 - want_right) > 3:
        raise Failure("cover margin at x %r, expected %.0f..%.0f (%r)"
                      % (run, want_left, want_right, stage))
    _, top = stage.at(0, 0)
    col = pic.column_run(int(want_left + 2), WHITE)
    if col is None or abs(col[0] - top) > 3:
        raise Failure("cover margin starts at y %r, expected %.0f (%r)" % (col, top, stage))
