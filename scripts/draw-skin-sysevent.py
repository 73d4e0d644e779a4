#!/usr/bin/env python3
"""Draws the pictures of the Event page of the system configuration (resources/Skin/theme1/SystemConfig/):
the play button of the wave files and the add and delete buttons of the mail receivers, 18 x 18 each,
in the normal, hover and pressed looks (_n, _h, _p), with the shapes and palette of draw-skin.py.

    python3 scripts/draw-skin-sysevent.py
"""

from skinmodule import skin

SIZE = 18
LOOKS = {"n": skin.MUTED, "h": skin.TEXT, "p": skin.ACCENT}


def play(c, col):
    # A ring with a triangle pointing right.
    c.paint(skin.ring(9, 9, 7.6, 1.4), col)
    c.paint(skin.poly([(7.2, 5.4), (12.8, 9), (7.2, 12.6)]), col)


def add(c, col):
    c.paint(skin.ring(9, 9, 7.6, 1.4), col)
    c.paint(skin.union(skin.rect(5, 8.2, 13, 9.8), skin.rect(8.2, 5, 9.8, 13)), col)


def delete(c, col):
    c.paint(skin.ring(9, 9, 7.6, 1.4), col)
    c.paint(skin.rect(5, 8.2, 13, 9.8), col)


if __name__ == "__main__":
    for name, glyph in (("EventPlay", play), ("ReceiverAdd", add), ("ReceiverDel", delete)):
        for look, col in LOOKS.items():
            canvas = skin.Canvas(SIZE, SIZE)
            glyph(canvas, col)
            canvas.save("SystemConfig/%s_%s.png" % (name, look))
