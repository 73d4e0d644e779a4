#!/usr/bin/env python3
"""Draws the buttons of the record players' playback toolbar (resources/Skin/theme1/playback/toolbar) with the
shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-playback.py

Every image is one file per state: <name>_n (normal), _h (hover), _p (pressed), _d (disabled). Glyphs are
drawn on an 18 x 18 grid and scaled to the button's size; Playbackmodule.css picks them by object name.
"""

from skinmodule import skin

Canvas, rect, rrect, line, poly, union, minus, polyline, circle, ring = (
    skin.Canvas, skin.rect, skin.rrect, skin.line, skin.poly, skin.union, skin.minus, skin.polyline, skin.circle,
    skin.ring)

STATES = [("n", skin.MUTED), ("h", skin.TEXT), ("p", skin.ACCENT), ("d", skin.DISABLED)]


class Scaled:
    """A canvas of size x size pixels that takes shapes on the 18 x 18 design grid."""

    def __init__(self, size):
        self.canvas = Canvas(size, size)
        self.k = size / 18.0

    def paint(self, shape, col):
        k = self.k
        self.canvas.paint(lambda x, y: shape(x / k, y / k), col)


def g_export_progress(c, col):
    # An arrow down into a tray, a progress bar under it.
    c.paint(union(rect(8.2, 2, 9.8, 8.5), poly([(5, 7.5), (13, 7.5), (9, 11.5)])), col)
    c.paint(polyline([(3, 9.5), (3, 12.5), (15, 12.5), (15, 9.5)], 1.4), col)
    c.paint(minus(rect(2.5, 14.2, 15.5, 16.8), rect(3.3, 15, 14.7, 16)), col)
    c.paint(rect(3.3, 15, 9.5, 16), col)


def g_time_clip(c, col):
    # Scissors: two rings and crossing blades.
    c.paint(union(ring(5, 13.5, 2.6, 1.2), ring(13, 13.5, 2.6, 1.2)), col)
    c.paint(union(line(6.5, 11.5, 12.5, 2.5, 1.5), line(11.5, 11.5, 5.5, 2.5, 1.5)), col)


def magnifier(c, col):
    c.paint(union(ring(7.5, 7.5, 5.2, 1.5), line(11.2, 11.2, 15.8, 15.8, 2.2)), col)


def g_smart_search(c, col):
    # A magnifier over a small motion grid.
    magnifier(c, col)
    c.paint(union(rect(5, 5, 7, 7), rect(8, 8, 10, 10), rect(8, 5, 10, 7)), col)


def g_reselect_area(c, col):
    # A magnifier with a dashed selection square.
    magnifier(c, col)
    c.paint(union(rect(4.8, 4.8, 6.6, 5.8), rect(8.4, 4.8, 10.2, 5.8), rect(4.8, 9.2, 6.6, 10.2),
                  rect(8.4, 9.2, 10.2, 10.2), rect(4.8, 6.6, 5.8, 8.4), rect(9.2, 6.6, 10.2, 8.4)), col)


def g_exit_search(c, col):
    magnifier(c, col)
    c.paint(union(line(5.5, 5.5, 9.5, 9.5, 1.4), line(9.5, 5.5, 5.5, 9.5, 1.4)), col)


def g_export(c, col):
    # An arrow leaving a box.
    c.paint(polyline([(8, 3.5), (3, 3.5), (3, 15), (14.5, 15), (14.5, 10)], 1.4), col)
    c.paint(line(7.5, 10.5, 13.5, 4.5, 1.5), col)
    c.paint(poly([(10, 2.5), (15.5, 2.5), (15.5, 8)]), col)


def g_open_file(c, col):
    # A folder.
    c.paint(union(poly([(2, 4), (7, 4), (8.5, 5.8), (16, 5.8), (16, 8), (2, 8)]),
                  poly([(2, 8.8), (16, 8.8), (16, 15), (2, 15)])), col)


def g_sync(c, col):
    # Two play triangles side by side, joined by a bar: windows played as one.
    c.paint(union(poly([(2.5, 4), (2.5, 12), (8, 8)]), poly([(9.5, 4), (9.5, 12), (15, 8)])), col)
    c.paint(rect(2.5, 14, 15.5, 15.6), col)


def g_reverse(c, col):
    # A play triangle pointing back.
    c.paint(poly([(14, 3.5), (14, 14.5), (4, 9)]), col)


def g_forward(c, col):
    c.paint(poly([(5, 3.5), (5, 14.5), (15, 9)]), col)


def g_play(c, col):
    c.paint(ring(9, 9, 8.4, 1.1), col)
    c.paint(poly([(7.2, 5.2), (7.2, 12.8), (13, 9)]), col)


def g_pause(c, col):
    c.paint(ring(9, 9, 8.4, 1.1), col)
    c.paint(union(rect(6.2, 5.5, 8.2, 12.5), rect(9.8, 5.5, 11.8, 12.5)), col)


def g_stop(c, col):
    c.paint(rrect(4.5, 4.5, 13.5, 13.5, 1), col)


def g_prev_frame(c, col):
    c.paint(union(rect(3.5, 4, 5.3, 14), poly([(14.5, 4), (14.5, 14), (6.5, 9)])), col)


def g_next_frame(c, col):
    c.paint(union(rect(12.7, 4, 14.5, 14), poly([(3.5, 4), (3.5, 14), (11.5, 9)])), col)


def speaker(c, col):
    c.paint(union(rect(2.5, 6.5, 5.5, 11.5), poly([(5, 6.5), (9.5, 3), (9.5, 15), (5, 11.5)])), col)


def g_voice_on(c, col):
    speaker(c, col)
    arc = lambda r: minus(ring(9.5, 9, r, 1.3), rect(0, 0, 11, 18))
    c.paint(union(arc(3.6), arc(6.6)), col)


def g_voice_off(c, col):
    speaker(c, col)
    c.paint(union(line(11.5, 6.5, 16, 11.5, 1.4), line(16, 6.5, 11.5, 11.5, 1.4)), col)


def g_fullscreen(c, col):
    for (ax, ay, bx, by, cx, cy) in [(3, 7, 3, 3, 7, 3), (11, 3, 15, 3, 15, 7),
                                     (3, 11, 3, 15, 7, 15), (11, 15, 15, 15, 15, 11)]:
        c.paint(polyline([(ax, ay), (bx, by), (cx, cy)], 1.5), col)


# name: (glyph, size in pixels = the button's size)
IMAGES = {
    "export_progress": (g_export_progress, 18), "time_clip": (g_time_clip, 18),
    "smart_search": (g_smart_search, 18), "reselect_area": (g_reselect_area, 18),
    "exit_search": (g_exit_search, 18), "export": (g_export, 18), "open_file": (g_open_file, 18),
    "sync": (g_sync, 18), "reverse": (g_reverse, 24), "forward": (g_forward, 24), "play": (g_play, 30),
    "pause": (g_pause, 30), "stop": (g_stop, 24), "prev_frame": (g_prev_frame, 24),
    "next_frame": (g_next_frame, 24), "voice_on": (g_voice_on, 18), "voice_off": (g_voice_off, 18),
    "fullscreen": (g_fullscreen, 18),
}

if __name__ == "__main__":
    for name, (glyph, size) in IMAGES.items():
        for state, col in STATES:
            c = Scaled(size)
            glyph(c, col)
            c.canvas.save("playback/toolbar/%s_%s.png" % (name, state))
