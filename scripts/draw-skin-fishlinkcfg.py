#!/usr/bin/env python3
"""Draws the images of the fisheye link configuration dialog with the shapes and palette of draw-skin.py:
the plan page's add and delete buttons (strips of four 18 x 18 states), the 3D positioning button of the
speed-dome panel (four 18 x 18 files) and the online camera icon of the speed-dome pickers (16 x 16).
Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-fishlinkcfg.py
"""

from skinmodule import skin

Canvas, rect, line, union, ring, circle, rrect, minus = skin.Canvas, skin.rect, skin.line, skin.union, \
    skin.ring, skin.circle, skin.rrect, skin.minus

STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
GREEN = (0, 200, 120, 255)


def g_add(c, col):
    c.paint(union(ring(9, 9, 7, 1.3), rect(5, 8.3, 13, 9.7), rect(8.3, 5, 9.7, 13)), col)


def g_delete(c, col):
    c.paint(union(ring(9, 9, 7, 1.3), line(6, 6, 12, 12, 1.4), line(12, 6, 6, 12, 1.4)), col)


def g_3d(c, col):
    # A framed box with a cross hair at its centre: turn onto the drawn rectangle.
    c.paint(minus(rect(2, 4, 16, 14), rect(3.3, 5.3, 14.7, 12.7)), col)
    c.paint(union(rect(8.4, 6.5, 9.6, 11.5), rect(6.5, 8.4, 11.5, 9.6)), col)


def ipc_online(c):
    c.paint(rrect(1.5, 4, 11, 11, 1.5), skin.TEXT)
    c.paint(union(line(11, 6, 14.5, 4.5, 1.2), line(11, 9, 14.5, 10.5, 1.2), rect(14, 4.5, 15, 10.5)), skin.TEXT)
    c.paint(circle(5.5, 7.5, 1.8), skin.BG)
    c.paint(circle(12.5, 13, 2.2), GREEN)


def draw():
    skin.strip(18, g_add, STATES).save("real/add_fishlink.png")
    skin.strip(18, g_delete, STATES).save("real/delete_fishlink.png")
    for name, col in zip(["normal", "hover", "pressed", "disabled"], STATES):
        cell = Canvas(18, 18)
        g_3d(cell, col)
        cell.save("real/ptz/3DSite_%s.png" % name)
    icon = Canvas(16, 16)
    ipc_online(icon)
    icon.save("real/IPCOnline.png")


if __name__ == "__main__":
    draw()
