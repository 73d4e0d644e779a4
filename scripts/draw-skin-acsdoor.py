#!/usr/bin/env python3
"""Draws the door pictures of the access-control console (resources/Skin/theme1/ACS/door_*.png, 90 x 90) and
the door command button strip (vudeve/button_imp.png: 70 x 24 normal at x 0, highlighted at x 70), with the
shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-acsdoor.py
"""

from skinmodule import skin

rect, rrect, circle, ring, line, poly, union, minus = (skin.rect, skin.rrect, skin.circle, skin.ring, skin.line,
                                                       skin.poly, skin.union, skin.minus)
GREEN = (46, 204, 113, 255)
AMBER = (255, 176, 32, 255)
GREY = (110, 116, 124, 255)
SIZE = 90


def frame(c, col):
    # The door frame: posts and lintel.
    c.paint(union(rect(22, 12, 26, 80), rect(64, 12, 68, 80), rect(22, 12, 68, 16)), col)
    c.paint(rect(16, 80, 74, 83), col)


def closed_leaf(c, col):
    c.paint(rect(27, 17, 63, 80), skin.shade(col, 0.55))
    c.paint(circle(57, 49, 2.6), skin.TEXT)


def open_leaf(c, col):
    # The leaf swung towards the viewer, hinged on the left post.
    c.paint(rect(27, 17, 63, 80), skin.BG)
    c.paint(poly([(26, 17), (46, 22), (46, 86), (26, 80)]), skin.shade(col, 0.7))
    c.paint(circle(42, 52, 2.4), skin.TEXT)


def eye(c, col):
    # Real-time monitoring: an eye in the upper right corner.
    c.paint(ring(76, 14, 9, 1.6), col)
    c.paint(poly([(64, 14), (70, 9.5), (82, 9.5), (88, 14), (82, 18.5), (70, 18.5)]), skin.BG_PANEL)
    c.paint(circle(76, 14, 3.2), col)


def cross(c, col):
    c.paint(circle(74, 74, 11), skin.BG_PANEL)
    c.paint(union(line(69, 69, 79, 79, 2.6), line(79, 69, 69, 79, 2.6)), col)


def bang(c):
    c.paint(poly([(74, 58), (88, 84), (60, 84)]), skin.RED)
    c.paint(union(rect(73, 66, 75, 76), rect(73, 78.5, 75, 80.5)), skin.WHITE)


def door(name, leaf, col, monitor=False, offline=False, alarm=False):
    c = skin.Canvas(SIZE, SIZE)
    frame(c, col)
    leaf(c, col)
    if monitor:
        eye(c, skin.ACCENT if not offline else GREY)
    if offline:
        cross(c, skin.RED)
    if alarm:
        bang(c)
    c.save("ACS/%s.png" % name)


def button_strip():
    c = skin.Canvas(140, 24)
    for x0, fill, edge in ((0, skin.BG_TITLE, skin.EDGE), (70, skin.ACCENT_DARK, skin.ACCENT)):
        c.paint(rrect(x0, 0, x0 + 70, 24, 3), edge)
        c.paint(rrect(x0 + 1, 1, x0 + 69, 23, 2.5), fill)
    c.save("vudeve/button_imp.png")


if __name__ == "__main__":
    door("door_open", open_leaf, GREEN)
    door("door_monitor_open", open_leaf, GREEN, monitor=True)
    door("door_online", closed_leaf, skin.TEXT)
    door("door_monitor", closed_leaf, skin.TEXT, monitor=True)
    door("door_monitor_offline", closed_leaf, GREY, monitor=True, offline=True)
    door("door_offline", closed_leaf, GREY, offline=True)
    door("door_alarm", closed_leaf, AMBER, alarm=True)
    button_strip()
