#!/usr/bin/env python3
"""Draws the live-view images of the dark skin (resources/Skin/theme1/real, .../playback) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-real.py

real/btn_bar.png is the bar strip of the video windows: one 20-pixel row per button, five 20 x 20 state cells
per row (normal, hover, pressed, disabled, checked at x 0, 20, 40, 60, 80). Rows not listed in BAR_ROWS stay
transparent until a button uses them.
"""

import importlib.util
import os

_spec = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "draw-skin.py"))
skin = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(skin)

Canvas, rect, line, poly, union = skin.Canvas, skin.rect, skin.line, skin.poly, skin.union

CELL = 20
# Normal, hover, pressed, disabled, checked.
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED, skin.ACCENT]
GREEN = (46, 204, 113, 255)


def g_close(c, col):
    c.paint(union(line(6, 6, 14, 14, 1.8), line(14, 6, 6, 14, 1.8)), col)


def g_resume(c, col):
    c.paint(poly([(7, 5), (7, 15), (15, 10)]), col)


def g_pause(c, col):
    c.paint(union(rect(6, 5, 8.6, 15), rect(11.4, 5, 14, 15)), col)


# Row y -> glyph.
BAR_ROWS = {260: g_close, 280: g_resume, 300: g_pause}


def draw_bar_strip():
    height = max(BAR_ROWS) + CELL
    c = Canvas(CELL * len(STATES), height)
    for y, glyph in BAR_ROWS.items():
        row = skin.strip(CELL, glyph, STATES)
        c.blit(row, 0, y)
    c.save("real/btn_bar.png")


def draw_record_fill():
    c = Canvas(8, 12)
    c.paint(rect(0, 0, 8, 12), GREEN)
    c.save("playback/color_green.png")


if __name__ == "__main__":
    draw_bar_strip()
    draw_record_fill()
