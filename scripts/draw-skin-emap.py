#!/usr/bin/env python3
"""Draws the hot-zone marker and the item close button of the map canvases (resources/Skin/theme1/Emap/) with
the shapes and palette of draw-skin.py. Run it once after changing the drawing and commit the PNGs with it:

    python3 scripts/draw-skin-emap.py

hotBlock_normal.png (28 x 34) is drawn with its top-left at (-15, -34) of the marker, so the tip of the pin
is at picture pixel (15, 34); hotBlock_hover.png (30 x 38) at (-16, -38), tip at (16, 38). The close button
pictures are 13 x 13, centred on the button's origin.

The map editor's tool strip buttons real/add_area.png and real/edit_map.png are strips of four 18 x 18 cells
(normal, hover, pressed, disabled); the eagle-eye button pictures eagleEye_{close,open}_{n,h,p,d}.png are
20 x 20; the opacity slider handle slide_block.png is 7 x 12.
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


def g_add_area(c, col):
    # A hot-zone pin with a plus beside it.
    c.paint(skin.poly([(6.5, 16), (2, 9), (2, 3), (11, 3), (11, 9)]), col)
    c.paint(skin.rect(4, 5, 9, 6.5), skin.BG)
    c.paint(skin.line(14.5, 9, 14.5, 16, 1.6), col)
    c.paint(skin.line(11, 12.5, 18, 12.5, 1.6), col)


def g_edit_map(c, col):
    # A folded map sheet with a pencil across it.
    c.paint(skin.polyline([(2, 4), (6, 2.5), (10, 4), (14, 2.5), (14, 14), (10, 15.5), (6, 14), (2, 15.5), (2, 4)], 1.2),
            col)
    c.paint(skin.line(6, 2.5, 6, 14, 1.0), col)
    c.paint(skin.line(10, 4, 10, 15.5, 1.0), col)
    c.paint(skin.line(8.5, 13, 16, 5.5, 2.2), col)
    c.paint(skin.poly([(7, 15), (7.6, 12.2), (9.6, 14.2)]), col)


def eagle_eye_button(name, opened, back, glyph):
    """The button in the eagle eye's corner: a square plate with an eye; the "close" pictures strike the eye
    through (shown while the eagle eye is open), the "open" ones show it plain."""
    c = skin.Canvas(20, 20)
    c.paint(skin.rrect(0.5, 0.5, 19.5, 19.5, 3), skin.BORDER)
    c.paint(skin.rrect(1.5, 1.5, 18.5, 18.5, 2.5), back)
    eye = skin.minus(skin.poly([(3, 10), (6, 6.5), (10, 5.3), (14, 6.5), (17, 10), (14, 13.5), (10, 14.7), (6, 13.5)]),
                     skin.circle(10, 10, 3.6))
    c.paint(eye, glyph)
    c.paint(skin.circle(10, 10, 2.0), glyph)
    if not opened:
        c.paint(skin.line(4, 16, 16, 4, 1.6), glyph)
    c.save("Emap/" + name)


def slide_block():
    c = skin.Canvas(7, 12)
    c.paint(skin.rrect(0.3, 0.3, 6.7, 11.7, 2), skin.BORDER)
    c.paint(skin.rrect(1.1, 1.1, 5.9, 10.9, 1.5), skin.vgrad(1, skin.WHITE, 11, skin.MUTED))
    c.save("Emap/slide_block.png")


if __name__ == "__main__":
    skin.strip(18, g_add_area, skin.STATE_COLORS).save("real/add_area.png")
    skin.strip(18, g_edit_map, skin.STATE_COLORS).save("real/edit_map.png")
    plates = {"n": (52, 58, 66, 220), "h": (70, 78, 88, 235), "p": skin.ACCENT_DARK, "d": (40, 44, 50, 200)}
    glyphs = {"n": skin.TEXT, "h": skin.WHITE, "p": skin.WHITE, "d": skin.DISABLED}
    for state in ("n", "h", "p", "d"):
        eagle_eye_button("eagleEye_close_%s.png" % state, False, plates[state], glyphs[state])
        eagle_eye_button("eagleEye_open_%s.png" % state, True, plates[state], glyphs[state])
    slide_block()
    hot_block(28, 34, 15, 1, 3, 27, 24, skin.ACCENT_DARK, skin.BORDER, "hotBlock_normal.png")
    hot_block(30, 38, 16, 1, 3, 29, 27, skin.ACCENT, skin.BORDER, "hotBlock_hover.png")
    close_button("close2_normal.png", skin.BORDER, (70, 76, 84, 255), skin.TEXT)
    close_button("close2_hover.png", skin.BORDER, skin.RED, skin.WHITE)
    close_button("close2_pressed.png", skin.BORDER, skin.shade(skin.RED, 0.7), skin.WHITE)
