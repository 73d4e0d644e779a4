#!/usr/bin/env python3
"""Draws the pictures of the wall plan widgets with the shapes and palette of draw-skin.py. Run it once after
changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-plantour.py

MonitorTask/ListMoverUp.png and ListMoverDown.png (with the shared ListDelete.png) are the row buttons of the plan tour table:
each a 72 x 18 strip of four 18 x 18 looks (normal, under the pointer, pressed, disabled).
TV-Matrix/PlanDelete_n.png and PlanDelete_h.png are the 18 x 18 delete button of a plan thumbnail, normal and
under the pointer.
"""

from skinmodule import skin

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


def cross_button(name, ring, cross):
    c = skin.Canvas(SIZE, SIZE)
    c.paint(skin.circle(9, 9, 7.5), ring)
    c.paint(skin.union(skin.line(6.2, 6.2, 11.8, 11.8, 1.6), skin.line(11.8, 6.2, 6.2, 11.8, 1.6)), cross)
    c.save("TV-Matrix/" + name)


if __name__ == "__main__":
    skin.strip(SIZE, arrow(True), skin.STATE_COLORS).save("MonitorTask/ListMoverUp.png")
    skin.strip(SIZE, arrow(False), skin.STATE_COLORS).save("MonitorTask/ListMoverDown.png")
    # MonitorTask/ListDelete.png is the task table's, drawn by draw-skin-monitortask.py; the tour table shares it.
    cross_button("PlanDelete_n.png", skin.EDGE, skin.TEXT)
    cross_button("PlanDelete_h.png", skin.RED, skin.WHITE)
