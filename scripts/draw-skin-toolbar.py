#!/usr/bin/env python3
"""Draws the buttons of the live view's preview toolbar (resources/Skin/theme1/real) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-toolbar.py

Each file is a strip of four 18 x 18 cells: normal, hover, pressed, disabled.
"""

from skinmodule import skin

rect, line, poly, union, minus, polyline = skin.rect, skin.line, skin.poly, skin.union, skin.minus, skin.polyline
CELL = 18


def g_save_view(c, col):
    # A disk: outline, label window and shutter.
    c.paint(minus(rect(3, 3, 15, 15), rect(4.5, 4.5, 13.5, 13.5)), col)
    c.paint(rect(6, 3, 12, 7.5), col)
    c.paint(rect(6, 10, 12, 15), col)


def g_tour_start(c, col):
    # A loop arrow around a play triangle.
    c.paint(polyline([(3, 11), (3, 4), (13, 4)], 1.4), col)
    c.paint(poly([(12, 1.5), (16, 4), (12, 6.5)]), col)
    c.paint(poly([(7, 8), (7, 15), (13, 11.5)]), col)


def g_tour_stop(c, col):
    c.paint(polyline([(3, 11), (3, 4), (13, 4)], 1.4), col)
    c.paint(poly([(12, 1.5), (16, 4), (12, 6.5)]), col)
    c.paint(rect(7, 8.5, 13, 14.5), col)


def g_fullscreen(c, col):
    # Four corners pointing out.
    for (ax, ay, bx, by, cx, cy) in [(3, 7, 3, 3, 7, 3), (11, 3, 15, 3, 15, 7),
                                     (3, 11, 3, 15, 7, 15), (11, 15, 15, 15, 15, 11)]:
        c.paint(polyline([(ax, ay), (bx, by), (cx, cy)], 1.5), col)


def g_last_page(c, col):
    c.paint(poly([(11.5, 4), (11.5, 14), (5.5, 9)]), col)


def g_next_page(c, col):
    c.paint(poly([(6.5, 4), (6.5, 14), (12.5, 9)]), col)


def g_page_before(c, col):
    # Two chevrons: a step through the slice bar.
    c.paint(union(polyline([(9, 4), (4.5, 9), (9, 14)], 1.5), polyline([(14, 4), (9.5, 9), (14, 14)], 1.5)), col)


def g_page_after(c, col):
    c.paint(union(polyline([(4, 4), (8.5, 9), (4, 14)], 1.5), polyline([(9, 4), (13.5, 9), (9, 14)], 1.5)), col)


IMAGES = {
    "save_view": g_save_view, "tour_start": g_tour_start, "tour_stop": g_tour_stop, "fullscreen": g_fullscreen,
    "last_page": g_last_page, "next_page": g_next_page, "page_before": g_page_before, "page_after": g_page_after,
}

if __name__ == "__main__":
    for name, glyph in IMAGES.items():
        skin.strip(CELL, glyph, skin.STATE_COLORS).save("real/%s.png" % name)
