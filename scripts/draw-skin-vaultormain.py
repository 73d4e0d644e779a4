#!/usr/bin/env python3
"""Draws the picture of the local NVR's main dialog (resources/Skin/theme1/Vaultor/default_Vaultor.png) with the
shapes and palette of draw-skin.py. Run it once after changing the drawing and commit the PNG with it:

    python3 scripts/draw-skin-vaultormain.py

The dialog shows the top-left 200 x 200 pixels of the picture: a recorder box with its drive bays and a
status light.
"""

from skinmodule import skin


def main_picture():
    w, h = 200, 200
    c = skin.Canvas(w, h)
    # The recorder's front, slightly lit from above.
    box = skin.rrect(20, 62, 180, 138, 10)
    c.paint(box, skin.vgrad(62, (70, 78, 90, 255), 138, (36, 40, 47, 255)))
    c.paint(skin.minus(box, skin.rrect(22, 64, 178, 136, 8)), skin.EDGE)
    # Four drive bays.
    for i in range(4):
        x = 34 + i * 28
        c.paint(skin.rrect(x, 76, x + 22, 124, 3), skin.MUTED)
        c.paint(skin.rect(x + 4, 116, x + 18, 119), skin.DISABLED)
    # Status light and a recording dot.
    c.paint(skin.circle(160, 84, 5), skin.ACCENT)
    c.paint(skin.circle(160, 104, 5), (226, 70, 62, 255))
    # Feet.
    c.paint(skin.union(skin.rect(36, 138, 52, 144), skin.rect(148, 138, 164, 144)), skin.DISABLED)
    c.save("Vaultor/default_Vaultor.png")


if __name__ == "__main__":
    main_picture()
