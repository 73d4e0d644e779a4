#!/usr/bin/env python3
"""Draws the monitor task editor images of the dark skin (resources/Skin/theme1/MonitorTask) with the
shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-monitortask.py
"""

from skinmodule import skin

Canvas, rect, rrect, circle, ring, line, poly, union, minus = (skin.Canvas, skin.rect, skin.rrect, skin.circle,
                                                              skin.ring, skin.line, skin.poly, skin.union,
                                                              skin.minus)
# Strips of the icon buttons: normal, hover, pressed, disabled.
STRIP_STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
# Single images of the style sheet's states.
STATES = {"n": skin.MUTED, "h": skin.TEXT, "p": skin.ACCENT}


def g_add(c, col):
    c.paint(union(rect(8.2, 3, 9.8, 15), rect(3, 8.2, 15, 9.8)), col)


def g_delete(c, col):
    c.paint(rect(3, 4, 15, 5.6), col)
    c.paint(rect(7, 2, 11, 4), col)
    c.paint(minus(rrect(4.5, 6, 13.5, 16, 1.5), union(rect(7.2, 8, 8.2, 14), rect(9.8, 8, 10.8, 14))), col)


def g_play(c, col):
    c.paint(poly([(5.5, 3.5), (5.5, 14.5), (14.5, 9)]), col)


def g_up(c, col):
    c.paint(poly([(9, 3), (15, 10), (3, 10)]), col)
    c.paint(rect(7.4, 9.5, 10.6, 15), col)


def g_down(c, col):
    c.paint(poly([(9, 15), (15, 8), (3, 8)]), col)
    c.paint(rect(7.4, 3, 10.6, 8.5), col)


def g_close(c, col):
    c.paint(union(line(4.5, 4.5, 13.5, 13.5, 2.0), line(13.5, 4.5, 4.5, 13.5, 2.0)), col)


def g_edit(c, col):
    c.paint(line(5, 13, 13.2, 4.8, 3.0), col)
    c.paint(poly([(2.6, 15.4), (3.4, 11.8), (6.2, 14.6)]), col)


def g_all(c, col):
    # Three rows and a pen: one value for every row.
    c.paint(union(rect(2, 3, 10, 4.6), rect(2, 7, 8, 8.6), rect(2, 11, 6, 12.6)), col)
    c.paint(line(8, 15, 15, 8, 2.4), col)
    c.paint(poly([(6.2, 16.8), (6.8, 14), (9, 16.2)]), col)


def g_clock(c, col):
    c.paint(ring(9, 9, 6.6, 1.6), col)
    c.paint(union(rect(8.2, 4.5, 9.8, 9.8), rect(8.2, 8.2, 12.5, 9.8)), col)


def draw():
    skin.strip(18, g_add, STRIP_STATES).save("MonitorTask/ADD.png")
    skin.strip(18, g_delete, STRIP_STATES).save("MonitorTask/ListDelete.png")
    for name, glyph in [("row_play", g_play), ("row_up", g_up), ("row_down", g_down), ("row_del", g_close),
                        ("edit", g_edit), ("setall", g_all), ("dayplan", g_clock)]:
        for state, col in STATES.items():
            c = Canvas(18, 18)
            glyph(c, col)
            c.save("MonitorTask/%s_%s.png" % (name, state))


if __name__ == "__main__":
    draw()
