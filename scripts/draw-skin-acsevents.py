#!/usr/bin/env python3
"""Draws the pictures of the access-control console's event list and person panels
(resources/Skin/theme1/ACS/): the lock and unlock strips of the list (72 x 18, four states), the show and hide
arrows (32 x 8, four states), the default person photos (photo_acs.png 110 x 110, photo_popwindow.png
150 x 200) and the default event picture (default_device320.png 320 x 240), with the shapes and palette of
draw-skin.py:

    python3 scripts/draw-skin-acsevents.py
"""

from skinmodule import skin

rect, rrect, circle, line, poly, union, minus = (skin.rect, skin.rrect, skin.circle, skin.line, skin.poly,
                                                 skin.union, skin.minus)


def g_padlock(closed):
    def glyph(c, col):
        shackle = minus(rrect(5, 1.5, 13, 11, 4), rrect(7, 3.5, 11, 12, 2))
        if not closed:
            shackle = minus(shackle, rect(10.5, 6, 14, 10))
        c.paint(shackle, col)
        c.paint(minus(rrect(3, 8, 15, 16.5, 1.5), rect(8.2, 10.5, 9.8, 14)), col)
    return glyph


def g_arrow(right):
    def glyph(c, col):
        pts = [(2, 1), (6.5, 4), (2, 7)] if right else [(6, 1), (1.5, 4), (6, 7)]
        c.paint(poly(pts), col)
    return glyph


def person(w, h, name):
    c = skin.Canvas(w, h, skin.BG_PANEL)
    cx = w / 2.0
    c.paint(circle(cx, h * 0.36, w * 0.2), skin.DISABLED)
    c.paint(minus(rrect(cx - w * 0.36, h * 0.6, cx + w * 0.36, h * 1.1, w * 0.2), rect(0, h * 0.94, w, h)),
            skin.DISABLED)
    c.save("ACS/%s.png" % name)


def device_picture():
    w, h = 320, 240
    c = skin.Canvas(w, h, skin.BG_PANEL)
    c.paint(rrect(120, 50, 200, 190, 6), skin.EDGE)
    c.paint(rrect(128, 58, 192, 120, 3), skin.BG)
    c.paint(circle(160, 155, 14), skin.DISABLED)
    c.paint(circle(160, 155, 6), skin.BG)
    c.save("ACS/default_device320.png")


if __name__ == "__main__":
    skin.strip(18, g_padlock(True), skin.STATE_COLORS).save("ACS/lock.png")
    skin.strip(18, g_padlock(False), skin.STATE_COLORS).save("ACS/unlock.png")
    skin.strip(8, g_arrow(True), skin.STATE_COLORS).save("ACS/arrow_rightClick.png")
    skin.strip(8, g_arrow(False), skin.STATE_COLORS).save("ACS/arrow_rightRise.png")
    person(110, 110, "photo_acs")
    person(150, 200, "photo_popwindow")
    device_picture()
