#!/usr/bin/env python3
"""Draws the page buttons of the live view's page bar (resources/Skin/theme1/real/button.png) with the shapes and
palette of draw-skin.py. Run it once after changing the drawing and commit the PNG with it:

    python3 scripts/draw-skin-slicebar.py

button.png is one strip of four 40 x 40 cells (normal, hover, pressed, disabled at x 0, 40, 80, 120); the bar
draws the page number over the cell in white, and a checked button (the current page) shows the pressed cell.
"""

from skinmodule import skin

CELL = 40
# Fill and edge of each state: normal, hover, pressed (also checked), disabled.
STATES = [
    ((34, 38, 44, 200), skin.EDGE),
    ((60, 66, 74, 220), skin.MUTED),
    (skin.ACCENT_DARK, skin.ACCENT),
    ((34, 38, 44, 140), skin.DISABLED),
]


def page_buttons():
    c = skin.Canvas(CELL * len(STATES), CELL)
    for k, (fill, edge) in enumerate(STATES):
        x0 = k * CELL
        c.paint(skin.rrect(x0 + 6, 6, x0 + 34, 34, 5), edge)
        c.paint(skin.rrect(x0 + 7.2, 7.2, x0 + 32.8, 32.8, 4), fill)
    c.save("real/button.png")


if __name__ == "__main__":
    page_buttons()
