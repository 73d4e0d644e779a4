#!/usr/bin/env python3
"""Draws the pictures of the wall thumbnail strip with the shapes and palette of draw-skin.py. Run it once after
changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-wallstrip.py

TV-Matrix/Setting.png and TV-Matrix/ListDelete.png are the settings and delete buttons of a wall thumbnail: each a
72 x 18 strip of four 18 x 18 looks (normal, under the pointer, pressed, disabled).
TV-Matrix/VideoWallAdd.png is the 190 x 125 face of the strip's add button: a dashed frame around a plus.
"""

import math

from skinmodule import skin

SIZE = 18


def gear(c, col):
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(skin.line(9 + 4.0 * math.cos(a), 9 + 4.0 * math.sin(a), 9 + 7.2 * math.cos(a),
                               9 + 7.2 * math.sin(a), 2.4))
    c.paint(skin.minus(skin.union(skin.circle(9, 9, 5.6), *teeth), skin.circle(9, 9, 2.4)), col)


def bin_glyph(c, col):
    c.paint(skin.rect(3.5, 4, 14.5, 5.6), col)
    c.paint(skin.rect(7, 2.2, 11, 4), col)
    c.paint(skin.minus(skin.rect(5, 6.5, 13, 15.5), skin.union(skin.rect(7, 8, 8.2, 14), skin.rect(9.8, 8, 11, 14))),
            col)


def add_face():
    w, h = 190, 125
    c = skin.Canvas(w, h)
    c.paint(skin.rect(0, 0, w, h), skin.BG_PANEL)
    dashes = []
    for x in range(4, w - 4, 10):
        dashes.append(skin.rect(x, 3, min(x + 6, w - 3), 4.5))
        dashes.append(skin.rect(x, h - 4.5, min(x + 6, w - 3), h - 3))
    for y in range(4, h - 4, 10):
        dashes.append(skin.rect(3, y, 4.5, min(y + 6, h - 3)))
        dashes.append(skin.rect(w - 4.5, y, w - 3, min(y + 6, h - 3)))
    c.paint(skin.union(*dashes), skin.EDGE)
    c.paint(skin.union(skin.rect(w / 2 - 16, h / 2 - 1.5, w / 2 + 16, h / 2 + 1.5),
                       skin.rect(w / 2 - 1.5, h / 2 - 16, w / 2 + 1.5, h / 2 + 16)), skin.MUTED)
    c.save("TV-Matrix/VideoWallAdd.png")


if __name__ == "__main__":
    skin.strip(SIZE, gear, skin.STATE_COLORS).save("TV-Matrix/Setting.png")
    skin.strip(SIZE, bin_glyph, skin.STATE_COLORS).save("TV-Matrix/ListDelete.png")
    add_face()
