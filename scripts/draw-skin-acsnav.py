#!/usr/bin/env python3
"""Draws the access-control module's navigation icons (resources/Skin/theme1/ACS/NavigationBar/): 24 x 24
pictures for the console, persons, visitors, authority, events and reports, each as <name>-n.png (normal),
-h.png (under the pointer) and -p.png (chosen), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-acsnav.py
"""

from skinmodule import skin

rect, rrect, circle, ring, line, poly, union, minus = (skin.rect, skin.rrect, skin.circle, skin.ring, skin.line,
                                                       skin.poly, skin.union, skin.minus)
SIZE = 24


def console(c, col):
    # a door with its handle beside a small monitor
    c.paint(minus(rect(3, 3, 13, 21), rect(5, 5, 11, 21)), col)
    c.paint(circle(9.5, 13, 1.1), col)
    c.paint(minus(rrect(14, 7, 22, 14, 1), rect(15.5, 8.5, 20.5, 12.5)), col)
    c.paint(rect(17.3, 14, 18.7, 17), col)
    c.paint(rect(15, 17, 21, 18.4), col)


def person(cx, c, col, scale=1.0):
    c.paint(circle(cx, 7.5 * scale + (1 - scale) * 10, 3.6 * scale), col)
    c.paint(minus(rrect(cx - 7 * scale, 13, cx + 7 * scale, 23, 5 * scale), rect(0, 21, SIZE, SIZE)), col)


def users(c, col):
    person(12, c, col)


def visitors(c, col):
    person(10, c, col)
    # the visitor's badge
    c.paint(minus(rrect(15, 11, 22, 20, 1), rect(16.4, 12.4, 20.6, 18.6)), col)
    c.paint(rect(17, 14, 20, 15), col)
    c.paint(rect(17, 16.2, 20, 17.2), col)


def authority(c, col):
    # a key
    c.paint(ring(8, 12, 4.5, 2), col)
    c.paint(rect(12, 11, 21.5, 13), col)
    c.paint(rect(17, 13, 19, 16.5), col)
    c.paint(rect(20, 13, 21.5, 15.5), col)


def events(c, col):
    # a bell
    c.paint(union(rrect(6, 6, 18, 18, 5), rect(6, 12, 18, 18)), col)
    c.paint(rect(3.5, 17, 20.5, 19), col)
    c.paint(circle(12, 20.5, 2), col)
    c.paint(circle(12, 4.5, 1.6), col)


def reports(c, col):
    c.paint(rect(3, 20, 21, 21.5), col)
    c.paint(rect(5, 12, 8, 20), col)
    c.paint(rect(10.5, 6, 13.5, 20), col)
    c.paint(rect(16, 9, 19, 20), col)


ICONS = {
    "Concole": console,
    "ACSUser": users,
    "ACSAttendance": visitors,
    "ACSAuthorityManager": authority,
    "ACSEvent": events,
    "ACSReport": reports,
}

if __name__ == "__main__":
    for name, glyph in ICONS.items():
        for suffix, col in (("n", skin.MUTED), ("h", skin.TEXT), ("p", skin.ACCENT)):
            c = skin.Canvas(SIZE, SIZE)
            glyph(c, col)
            c.save("ACS/NavigationBar/%s-%s.png" % (name, suffix))
