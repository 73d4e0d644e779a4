#!/usr/bin/env python3
"""Draws the fisheye link-point markers resources/Skin/theme1/real/fishlink/free1.png..free3.png and
active1.png..active3.png with the shapes and palette of draw-skin.py. The IVS-draw component centres them on the
points it is given; point n is drawn in the colour the fisheye linkage dialog gives dome n's window frame, and
carries n small dots so that the points stay apart without colour:

- freeN.png, 24 x 24: a ring in the dome's colour round a dark, see-through middle (a point not chosen);
- activeN.png, 24 x 24: a disc in the dome's colour inside a white ring (the point of the chosen dome).

    python3 scripts/draw-skin-fishlink.py
"""

from skinmodule import skin

SIZE = 24
# The dome colours of the fisheye linkage dialog's window frames, point 1 to 3.
COLOURS = ((6, 255, 150, 255), (102, 255, 255, 255), (255, 153, 51, 255))
DARK = (20, 24, 30, 255)


def dots(c, n, colour):
    """n dots side by side across the middle of the marker."""
    gap = 5.0
    first = SIZE / 2 - gap * (n - 1) / 2
    for i in range(n):
        c.paint(skin.circle(first + i * gap, SIZE / 2, 1.7), colour)


def free(n):
    c = skin.Canvas(SIZE, SIZE)
    colour = COLOURS[n - 1]
    c.paint(skin.circle(12, 12, 10.5), (0, 0, 0, 130))
    c.paint(skin.ring(12, 12, 9.8, 2.4), colour)
    dots(c, n, colour)
    return c


def active(n):
    c = skin.Canvas(SIZE, SIZE)
    c.paint(skin.circle(12, 12, 11.5), skin.WHITE)
    c.paint(skin.circle(12, 12, 9.5), COLOURS[n - 1])
    dots(c, n, DARK)
    return c


if __name__ == "__main__":
    for n in (1, 2, 3):
        free(n).save("real/fishlink/free%d.png" % n)
        active(n).save("real/fishlink/active%d.png" % n)
