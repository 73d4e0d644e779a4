#!/usr/bin/env python3
"""Draws the arrow buttons of the map's video strip (resources/Skin/theme1/Emap/left_*.png and right_*.png) with
the shapes and palette of draw-skin.py. Run it once after changing the drawing and commit the PNGs with it:

    python3 scripts/draw-skin-emapstrip.py

Each picture is one 24 x 32 button in one state (normal, hover, pressed, disable): a rounded plate with a chevron
pointing the way the strip scrolls.
"""

from skinmodule import skin

W, H = 24, 32
# Plate fill and chevron colour of each state.
STATES = {
    "normal": ((34, 38, 44, 190), skin.MUTED),
    "hover": ((60, 66, 74, 220), skin.TEXT),
    "pressed": (skin.ACCENT_DARK, skin.WHITE),
    "disable": ((34, 38, 44, 120), skin.DISABLED),
}


def arrow(direction, fill, colour):
    c = skin.Canvas(W, H)
    c.paint(skin.rrect(1, 1, W - 1, H - 1, 4), fill)
    if direction == "right":
        points = [(9, 9), (16, 16), (9, 23)]
    else:
        points = [(15, 9), (8, 16), (15, 23)]
    c.paint(skin.polyline(points, 2.6), colour)
    return c


def strip_buttons():
    for direction in ("left", "right"):
        for state, (fill, colour) in STATES.items():
            arrow(direction, fill, colour).save("Emap/%s_%s.png" % (direction, state))


if __name__ == "__main__":
    strip_buttons()
