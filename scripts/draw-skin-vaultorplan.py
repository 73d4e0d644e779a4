#!/usr/bin/env python3
"""Draws the pictures of the local NVR's record plan bars and channel tiles (resources/Skin/theme1/Vaultor) with
the shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-vaultorplan.py

select_<kind>.png is a kind's check box indicator when ticked (color_<kind>.png when not); Cursor/draw.png
(a pencil) and Cursor/erase.ico (an eraser, a one-image icon file) are the plan page's pointers, hot spot at
their centre. color_<kind>.png are the fills of the five record kinds (Regular green, Motion yellow, Alarm red, MD&Alarm
blue, Smart orange), stretched over a bar's sections and its kind legend; vaultor_pic_example.png is the
picture a channel tile shows before its first snapshot.
"""

import os
import struct

from skinmodule import skin

KINDS = {
    "green": (64, 190, 92, 255),
    "yellow": (236, 200, 48, 255),
    "red": (226, 70, 62, 255),
    "blue": (52, 132, 236, 255),
    "orange": (240, 138, 40, 255),
}


def kind_fill(name, col):
    # Square, as it is also the unticked look of the page's kind check box (select_<kind>.png the ticked).
    c = skin.Canvas(16, 16)
    # A slight fall of light from the top edge so the stretched bar reads as raised.
    c.paint(skin.rect(0, 0, 16, 16), skin.vgrad(0, skin.shade(col, 1.12), 16, skin.shade(col, 0.82)))
    c.paint(skin.rect(0, 0, 16, 1), skin.shade(col, 1.3))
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


def kind_select(name, col):
    c = skin.Canvas(16, 16)
    c.paint(skin.rect(0, 0, 16, 16), skin.vgrad(0, skin.shade(col, 1.12), 16, skin.shade(col, 0.82)))
    c.paint(skin.rect(0, 0, 16, 1), skin.shade(col, 1.3))
    c.paint(skin.polyline([(4, 8.2), (7, 11.2), (12.2, 5)], 1.8), skin.WHITE)
    c.save("Vaultor/select_%s.png" % name)


def pencil():
    c = skin.Canvas(32, 32)
    body = skin.poly([(9, 19), (20, 8), (24, 12), (13, 23)])
    c.paint(skin.line(8.2, 23.8, 22, 10, 7.6), skin.BORDER)
    c.paint(body, skin.ACCENT)
    c.paint(skin.poly([(20, 8), (22, 6), (26, 10), (24, 12)]), skin.MUTED)
    c.paint(skin.poly([(9, 19), (13, 23), (7, 25)]), (230, 200, 150, 255))
    c.paint(skin.poly([(7.4, 23.4), (8.6, 24.6), (7, 25)]), skin.BORDER)
    c.save("Cursor/draw.png")


def eraser():
    c = skin.Canvas(32, 32)
    c.paint(skin.line(10, 22, 22, 10, 11.5), skin.BORDER)
    c.paint(skin.line(10.5, 21.5, 15.5, 16.5, 9), (236, 238, 242, 255))
    c.paint(skin.line(15.5, 16.5, 21.5, 10.5, 9), (226, 70, 62, 255))
    # One 32 x 32 image stored as a 32-bit bitmap with an all-clear mask.
    xor = bytearray()
    for y in reversed(range(c.h)):
        for x in range(c.w):
            r, g, b, a = (max(0, min(255, int(round(v)))) for v in c.px[y * c.w + x])
            xor += bytes((b, g, r, a))
    mask = bytes(4 * c.h)
    dib = struct.pack("<IiiHHIIiiII", 40, c.w, 2 * c.h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + bytes(xor) + mask
    ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", c.w, c.h, 0, 0, 1, 32, len(dib), 22) + dib
    path = os.path.join(skin.ROOT, "Cursor", "erase.ico")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(ico)


if __name__ == "__main__":
    for name, col in KINDS.items():
        kind_fill(name, col)
        kind_select(name, col)
    pencil()
    eraser()
    example_picture()
