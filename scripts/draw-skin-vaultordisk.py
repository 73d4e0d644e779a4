#!/usr/bin/env python3
"""Draws the hard-disk picture of the local NVR's disk page (resources/Skin/theme1/Vaultor/hard_disk.png) with
the shapes and palette of draw-skin.py. Run it once after changing the drawing and commit the PNG with it:

    python3 scripts/draw-skin-vaultordisk.py

The page shows the top-left 80 x 80 pixels of the picture: a drive seen from above, its platter, the
spindle and the read arm.
"""

from skinmodule import skin


def disk_picture():
    w, h = 80, 80
    c = skin.Canvas(w, h)
    # The drive's case, lit from above.
    case = skin.rrect(12, 6, 68, 74, 6)
    c.paint(case, skin.vgrad(6, (92, 100, 112, 255), 74, (46, 51, 59, 255)))
    c.paint(skin.minus(case, skin.rrect(14, 8, 66, 72, 5)), skin.EDGE)
    # The platter with its spindle.
    c.paint(skin.circle(40, 34, 22), skin.vgrad(12, (196, 202, 210, 255), 56, (128, 135, 145, 255)))
    c.paint(skin.ring(40, 34, 22, 1.5), skin.DISABLED)
    c.paint(skin.circle(40, 34, 5), skin.DISABLED)
    c.paint(skin.circle(40, 34, 2), skin.MUTED)
    # The read arm from the lower right corner over the platter.
    c.paint(skin.line(60, 64, 48, 40, 3), skin.ACCENT_DARK)
    c.paint(skin.circle(60, 64, 4), skin.ACCENT)
    # Activity light.
    c.paint(skin.circle(20, 67, 2), skin.ACCENT)
    c.save("Vaultor/hard_disk.png")


if __name__ == "__main__":
    disk_picture()
