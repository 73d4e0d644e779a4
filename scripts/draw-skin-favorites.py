#!/usr/bin/env python3
"""Draws the favourites pictures of the video-wall page (resources/Skin/theme1/TV-Matrix/ and the "New
Favorite" row's picture in real/) with the shapes and palette of draw-skin.py. Run it once after changing the
drawing and commit the PNGs with it:

    python3 scripts/draw-skin-favorites.py

The tree icons are 16 x 16 (the trees cut the top-left 16 x 16 of each picture): a folder for a favourite,
a dome camera for a channel of a device and a box camera for a whole device, each in green (online), grey
(offline), blue (online, plain) or amber (being watched). The dialog's buttons are 18 x 18, one picture per
state (normal, "_hover", "_press").
"""

import importlib.util
import os

_location = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                        "draw-skin.py"))
skin = importlib.util.module_from_spec(_location)
_location.loader.exec_module(skin)

GREEN = (60, 200, 110, 255)
GREY = (120, 126, 134, 255)
AMBER = (245, 170, 40, 255)
BLUE = skin.ACCENT


def folder(name):
    c = skin.Canvas(16, 16)
    body = (230, 180, 70, 255)
    c.paint(skin.rrect(1, 3, 8, 6, 1), skin.shade(body, 0.8))
    c.paint(skin.rrect(1, 5, 15, 14, 1.2), skin.vgrad(5, skin.shade(body, 1.1), 14, skin.shade(body, 0.8)))
    c.paint(skin.rect(1, 7, 15, 7.8), skin.shade(body, 0.65))
    c.save("TV-Matrix/" + name)


def dome(name, col):
    """A channel: a dome camera seen from the side, with a status dot."""
    c = skin.Canvas(16, 16)
    c.paint(skin.rrect(2, 3, 14, 6, 1), skin.shade(col, 0.7))
    c.paint(skin.minus(skin.circle(8, 6, 5.2), skin.rect(0, 0, 16, 6)), col)
    c.paint(skin.circle(8, 8.4, 1.8), skin.BG)
    c.paint(skin.circle(12.5, 13, 2.4), skin.BG)
    c.paint(skin.circle(12.5, 13, 1.7), col)
    c.save("TV-Matrix/" + name)


def box(name, col):
    """A whole device: a box camera on its foot, with a status dot."""
    c = skin.Canvas(16, 16)
    c.paint(skin.rrect(1, 4, 11, 10, 1.2), col)
    c.paint(skin.poly([(11, 5.5), (15, 3.5), (15, 10.5), (11, 8.5)]), skin.shade(col, 0.8))
    c.paint(skin.rect(5, 10, 7, 13), skin.shade(col, 0.7))
    c.paint(skin.rect(3, 13, 9, 14.5), skin.shade(col, 0.7))
    c.paint(skin.circle(13, 13, 2.4), skin.BG)
    c.paint(skin.circle(13, 13, 1.7), col)
    c.save("TV-Matrix/" + name)


def new_group():
    c = skin.Canvas(16, 16)
    c.paint(skin.circle(8, 8, 7), skin.ACCENT_DARK)
    c.paint(skin.rect(7, 4, 9, 12), skin.WHITE)
    c.paint(skin.rect(4, 7, 12, 9), skin.WHITE)
    c.save("real/NewGroup.png")


def buttons(name, glyph):
    for suffix, fill in (("", skin.BG_TITLE), ("_hover", skin.shade(skin.ACCENT_DARK, 0.9)),
                         ("_press", skin.ACCENT_DARK)):
        c = skin.Canvas(18, 18)
        c.paint(skin.rrect(0, 0, 18, 18, 3), skin.EDGE)
        c.paint(skin.rrect(1, 1, 17, 17, 2.5), fill)
        glyph(c, 0)
        c.save("TV-Matrix/%s%s.png" % (name, suffix))


def plus(c, ox):
    c.paint(skin.rect(ox + 8, 4, ox + 10, 14), skin.TEXT)
    c.paint(skin.rect(ox + 4, 8, ox + 14, 10), skin.TEXT)


def minus_sign(c, ox):
    c.paint(skin.rect(ox + 4, 8, ox + 14, 10), skin.TEXT)


def bin_glyph(c, ox):
    c.paint(skin.rect(ox + 5, 4, ox + 13, 5.5), skin.TEXT)
    c.paint(skin.rect(ox + 8, 3, ox + 10, 4), skin.TEXT)
    c.paint(skin.minus(skin.rect(ox + 6, 6, ox + 12, 15), skin.union(skin.rect(ox + 7.5, 7, ox + 8.3, 14),
                                                                       skin.rect(ox + 9.7, 7, ox + 10.5, 14))),
            skin.TEXT)


if __name__ == "__main__":
    folder("TreeFileClose.png")
    dome("TreeIPC.png", GREEN)
    dome("CameraOffline.png", GREY)
    dome("CameraOnline.png", GREEN)
    dome("CameraMonitor.png", AMBER)
    box("IPCOnline.png", GREEN)
    box("IPCOffline.png", GREY)
    box("IPCMonitor.png", AMBER)
    new_group()
    buttons("favorite_add", plus)
    buttons("favorite_delete", minus_sign)
    buttons("favorite_item_delete", bin_glyph)
