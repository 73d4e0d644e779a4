#!/usr/bin/env python3
"""Draws the picture the device picture page shows when a picture could not be fetched from its device: a
picture frame with its landscape greyed out and a red cross, with the shapes and palette of draw-skin.py.

    python3 scripts/draw-skin-picturepage.py
"""

from skinmodule import skin


def download_failed():
    c = skin.Canvas(240, 180, (48, 49, 52, 255))
    c.paint(skin.rrect(60, 45, 180, 135, 6), skin.DISABLED)
    c.paint(skin.rect(68, 53, 172, 127), skin.BG_PANEL)
    c.paint(skin.poly([(74, 121), (104, 84), (124, 106), (138, 92), (166, 121)]), skin.DISABLED)
    c.paint(skin.circle(146, 72, 8), skin.DISABLED)
    c.paint(skin.circle(170, 128, 20), skin.RED)
    c.paint(skin.union(skin.line(161, 119, 179, 137, 4), skin.line(179, 119, 161, 137, 4)), skin.WHITE)
    return c


if __name__ == "__main__":
    download_failed().save("playback/download_picture_failed.png")
