#!/usr/bin/env python3
"""Draws the pictures of the local NVR's record plan bars and channel tiles (resources/Skin/theme1/Vaultor) with
the shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-vaultorplan.py

color_<kind>.png are the fills of the five record kinds (Regular green, Motion yellow, Alarm red, MD&Alarm
blue, Smart orange), stretched over a bar's sections and its kind legend; vaultor_pic_example.png is the
picture a channel tile shows before its first snapshot.
"""

import importlib.util
import os

_skin_module_location = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "draw-skin.py"))
skin = importlib.util.module_from_spec(_skin_module_location)
_skin_module_location.loader.exec_module(skin)

KINDS = {
    "green": (64, 190, 92, 255),
    "yellow": (236, 200, 48, 255),
    "red": (226, 70, 62, 255),
    "blue": (52, 132, 236, 255),
    "orange": (240, 138, 40, 255),
}


def kind_fill(name, col):
    c = skin.Canvas(8, 16)
    # A slight fall of light from the top edge so the stretched bar reads as raised.
    c.paint(skin.rect(0, 0, 8, 16), skin.vgrad(0, skin.shade(col, 1.12), 16, skin.shade(col, 0.82)))
    c.paint(skin.rect(0, 0, 8, 1), skin.shade(col, 1.3))
    c.save("Vaultor/color_%s.png" % name)


def example_picture():
    w, h = 160, 120
    c = skin.Canvas(w, h)
    c.paint(skin.rect(0, 0, w, h), skin.vgrad(0, (44, 49, 56, 255), h, (24, 27, 31, 255)))
    c.paint(skin.minus(skin.rect(0, 0, w, h), skin.rect(1, 1, w - 1, h - 1)), skin.EDGE)
    # A camera on its bracket, in the middle.
    body = skin.rrect(52, 44, 100, 68, 5)
    lens = skin.union(skin.rect(100, 49, 112, 63), skin.poly([(112, 49), (120, 44), (120, 68), (112, 63)]))
    c.paint(skin.union(body, lens), skin.MUTED)
    c.paint(skin.circle(62, 56, 3.2), skin.ACCENT)
    c.paint(skin.union(skin.rect(72, 68, 78, 80), skin.rect(62, 80, 88, 84)), skin.DISABLED)
    c.save("Vaultor/vaultor_pic_example.png")


if __name__ == "__main__":
    for name, col in KINDS.items():
        kind_fill(name, col)
    example_picture()
