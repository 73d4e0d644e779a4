#!/usr/bin/env python3
"""Draws real/fisheye.png of the dark skin, the sprite sheet of the fisheye mount-type and display-mode panels,
with the shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNG with it:

    python3 scripts/draw-skin-fisheye.py

Every icon is a row of four 42 x 42 cells (normal, hover, pressed, disabled) starting at its normal look:
mount types at (0, 0), (0, 42) and (0, 84); display modes at the points of MODES.
"""

from skinmodule import skin

Canvas, rect, line, union, minus, ring, circle = skin.Canvas, skin.rect, skin.line, skin.union, skin.minus, \
    skin.ring, skin.circle

CELL = 42
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]


def frame(c, col):
    c.paint(minus(rect(5, 8, 37, 34), rect(6.5, 9.5, 35.5, 32.5)), col)


def fisheye(cx, cy, r):
    return ring(cx, cy, r, 1.5)


def m_ceiling(c, col):
    # A camera hanging from a line: mounted on the ceiling.
    c.paint(union(rect(8, 8, 34, 10), rect(20, 10, 22, 16), fisheye(21, 24, 7)), col)


def m_wall(c, col):
    c.paint(union(rect(8, 8, 10, 34), rect(10, 20, 16, 22), fisheye(24, 21, 7)), col)


def m_floor(c, col):
    c.paint(union(rect(8, 32, 34, 34), rect(20, 26, 22, 32), fisheye(21, 18, 7)), col)


def grid(cols, rows, source=False):
    def glyph(c, col):
        frame(c, col)
        if source:
            c.paint(fisheye(14, 21, 6), col)
        x0 = 21 if source else 6
        for i in range(1, cols):
            x = x0 + (36 - x0) * i / cols
            c.paint(rect(x - 0.6, 9, x + 0.6, 33), col)
        if source:
            c.paint(rect(20.4, 9, 21.6, 33), col)
        for j in range(1, rows):
            y = 9 + 24 * j / rows
            c.paint(rect(x0, y - 0.6, 36, y + 0.6), col)
    return glyph


def g_original(c, col):
    frame(c, col)
    c.paint(fisheye(21, 21, 9), col)


def g_panorama(c, col):
    frame(c, col)
    c.paint(union(line(9, 24, 21, 17, 1.4), line(21, 17, 33, 24, 1.4)), col)


def g_double_panorama(c, col):
    frame(c, col)
    c.paint(rect(6, 20.4, 36, 21.6), col)
    c.paint(union(line(9, 17, 33, 13, 1.2), line(9, 29, 33, 25, 1.2)), col)


# Display mode -> (x, y, glyph).
MODES = {
    0: (0, 151, g_original),
    1: (0, 403, g_panorama),
    2: (0, 193, g_double_panorama),
    3: (0, 235, grid(2, 1)),
    4: (0, 319, grid(2, 2)),
    5: (168, 403, grid(1, 2, True)),
    6: (168, 361, grid(2, 1, True)),
    7: (168, 193, grid(2, 2, True)),
    8: (0, 445, grid(3, 1, True)),
    9: (168, 235, grid(3, 2, True)),
    10: (168, 277, grid(3, 3)),
    11: (0, 487, grid(2, 3, True)),
}


def draw():
    width = 168 + 4 * CELL
    height = max(y for _, y, _ in MODES.values()) + CELL
    c = Canvas(width, height)
    for i, glyph in enumerate([m_ceiling, m_wall, m_floor]):
        c.blit(skin.strip(CELL, glyph, STATES), 0, i * CELL)
    for x, y, glyph in MODES.values():
        c.blit(skin.strip(CELL, glyph, STATES), x, y)
    c.save("real/fisheye.png")


if __name__ == "__main__":
    draw()
