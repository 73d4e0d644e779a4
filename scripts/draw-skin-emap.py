#!/usr/bin/env python3
"""Draws the hot-zone marker and the item close button of the map canvases (resources/Skin/theme1/Emap/) with
the shapes and palette of draw-skin.py. Run it once after changing the drawing and commit the PNGs with it:

    python3 scripts/draw-skin-emap.py

hotBlock_normal.png (28 x 34) is drawn with its top-left at (-15, -34) of the marker, so the tip of the pin
is at picture pixel (15, 34); hotBlock_hover.png (30 x 38) at (-16, -38), tip at (16, 38). The close button
pictures are 13 x 13, centred on the button's origin.
"""

import importlib.util
import os

_skin_module_location = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "draw-skin.py"))
skin = importlib.util.module_from_spec(_skin_module_location)
_skin_module_location.loader.exec_module(skin)


def hot_block(w, h, tip_x, top, left, right, shoulder, fill, edge, name):
    """A block pin: a rounded plate whose lower edge narrows to the tip at (tip_x, h), with a stack of two
    sheets on it (a map that leads to further maps)."""
    c = skin.Canvas(w, h)
    outline = [(tip_x, h - 0.2), (left, shoulder), (left, top), (right, top), (right, shoulder)]
    c.paint(skin.poly(outline), edge)
    inset = 1.4
    inner = [(tip_x, h - 0.2 - inset * 2.2), (left + inset, shoulder - inset * 0.4), (left + inset, top + inset),
             (right - inset, top + inset), (right - inset, shoulder - inset * 0.4)]
    c.paint(skin.poly(inner), skin.vgrad(top, skin.shade(fill, 1.25), shoulder, fill))
    mid = (left + right) / 2.0
    span = (right - left) * 0.26
    sheet_top = top + (shoulder - top) * 0.28
    sheet_h = (shoulder - top) * 0.34
    for k, col in ((1, skin.shade(skin.WHITE, 0.7)), (0, skin.WHITE)):
        dy = k * 3.0
        dx = k * 2.5
        c.paint(skin.rrect(mid - span + dx, sheet_top + dy, mid + span + dx, sheet_top + sheet_h + dy, 1.2), col)
    c.paint(skin.line(mid - span * 0.55, sheet_top + sheet_h * 0.45, mid + span * 0.55, sheet_top + sheet_h * 0.45, 1.0),
            fill)
    c.save("Emap/" + name)


def close_button(name, ring_col, fill, cross):
    c = skin.Canvas(13, 13)
    c.paint(skin.circle(6.5, 6.5, 6.3), ring_col)
    c.paint(skin.circle(6.5, 6.5, 5.3), fill)
    c.paint(skin.line(4.0, 4.0, 9.0, 9.0, 1.5), cross)
    c.paint(skin.line(9.0, 4.0, 4.0, 9.0, 1.5), cross)
    c.save("Emap/" + name)


if __name__ == "__main__":
    hot_block(28, 34, 15, 1, 3, 27, 24, skin.ACCENT_DARK, skin.BORDER, "hotBlock_normal.png")
    hot_block(30, 38, 16, 1, 3, 29, 27, skin.ACCENT, skin.BORDER, "hotBlock_hover.png")
    close_button("close2_normal.png", skin.BORDER, (70, 76, 84, 255), skin.TEXT)
    close_button("close2_hover.png", skin.BORDER, skin.RED, skin.WHITE)
    close_button("close2_pressed.png", skin.BORDER, skin.shade(skin.RED, 0.7), skin.WHITE)
