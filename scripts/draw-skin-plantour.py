#!/usr/bin/env python3
"""Draws the pictures of the wall plan widgets with the shapes and palette of draw-skin.py. Run it once after
changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-plantour.py

MonitorTask/ListMoverUp.png, ListMoverDown.png and ListDelete.png are the row buttons of the plan tour table:
each a 72 x 18 strip of four 18 x 18 looks (normal, under the pointer, pressed, disabled).
TV-Matrix/PlanDelete_n.png and PlanDelete_h.png are the 18 x 18 delete button of a plan thumbnail, normal and
under the pointer.
"""

import importlib.util
import os

_skin_module_location = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "draw-skin.py"))
skin = importlib.util.module_from_spec(_skin_module_location)
_skin_module_location.loader.exec_module(skin)

SIZE = 18


def arrow(up):
    def glyph(c, col):
        # A chevron over a short bar: the row moves towards the bar.
        if up:
            c.paint(skin.polyline([(4.5, 11), (9, 6.5), (13.5, 11)], 1.8), col)
            c.paint(skin.rect(4.5, 3, 13.5, 4.6), col)
        else:
            c.paint(skin.polyline([(4.5, 7), (9, 11.5), (13.5, 7)], 1.8), col)
            c.paint(skin.rect(4.5, 13.4, 13.5, 15), col)
    return glyph


def bin_glyph(c, col):
    # A waste bin: lid, handle and a body with two grooves.
    c.paint(skin.rect(3.5, 4.2, 14.5, 5.8), col)
    c.paint(skin.minus(skin.rect(7, 2.2, 11, 4.4), skin.rect(8.2, 3.2, 9.8, 4.4)), col)
    body = skin.minus(skin.poly([(5, 6.8), (13, 6.8), (12.2, 15.5), (5.8, 15.5)]),
                      skin.poly([(6.4, 8), (11.6, 8), (11, 14.3), (7, 14.3)]))
    c.paint(body, col)
    c.paint(skin.union(skin.rect(8.1, 8.6, 8.9, 13.6), skin.rect(9.6, 8.6, 10.4, 13.6)), col)


def cross_button(name, ring, cross):
    c = skin.Canvas(SIZE, SIZE)
    c.paint(skin.circle(9, 9, 7.5), ring)
    c.paint(skin.union(skin.line(6.2, 6.2, 11.8, 11.8, 1.6), skin.line(11.8, 6.2, 6.2, 11.8, 1.6)), cross)
    c.save("TV-Matrix/" + name)


if __name__ == "__main__":
    skin.strip(SIZE, arrow(True), skin.STATE_COLORS).save("MonitorTask/ListMoverUp.png")
    skin.strip(SIZE, arrow(False), skin.STATE_COLORS).save("MonitorTask/ListMoverDown.png")
    skin.strip(SIZE, bin_glyph, [skin.MUTED, skin.RED, (190, 40, 40, 255), skin.DISABLED]).save("MonitorTask/ListDelete.png")
    cross_button("PlanDelete_n.png", skin.EDGE, skin.TEXT)
    cross_button("PlanDelete_h.png", skin.RED, skin.WHITE)
