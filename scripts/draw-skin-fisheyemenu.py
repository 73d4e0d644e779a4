#!/usr/bin/env python3
"""Draws menu/menu-fisheyebtn.png of the dark skin, the background of the fisheye mount-type and display-mode
panels shown inside a video window's context menu, with the shapes and palette of draw-skin.py. Run it once
after changing the drawing and commit the PNG with it:

    python3 scripts/draw-skin-fisheyemenu.py
"""

from skinmodule import skin

# As large as the larger panel (the display modes, 166 x 166); the smaller one shows its top.
SIZE = 166


def draw():
    c = skin.Canvas(SIZE, SIZE)
    c.paint(skin.rect(0, 0, SIZE, SIZE), skin.EDGE)
    c.paint(skin.rect(1, 1, SIZE - 1, SIZE - 1), skin.vgrad(1, skin.BG_TITLE, SIZE - 1, skin.BG_PANEL))
    c.save("menu/menu-fisheyebtn.png")


if __name__ == "__main__":
    draw()
