#!/usr/bin/env python3
"""Draws the fingerprint page's capture results (resources/Skin/theme1/ACS): the hand of Fingers.png with
lit fingertips and a tick for a taken template, SuccessFinger.png, or with red fingertips and a cross for a
failed capture, DefineFinger.png (both 201 x 211), and the indicator of a taken press, SuccessCollect.png
(50 x 50, the filled form of unCollect.png); the hand comes from draw-skin-acspersons.py:

    python3 scripts/draw-skin-acsfingers.py
"""

import importlib.util
import os

from skinmodule import skin

_location = importlib.util.spec_from_file_location(
    "acspersons", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-skin-acspersons.py"))
acspersons = importlib.util.module_from_spec(_location)
_location.loader.exec_module(acspersons)

Canvas, rect, circle, ring, line, polyline, union = (skin.Canvas, skin.rect, skin.circle, skin.ring, skin.line,
                                                     skin.polyline, skin.union)


def badge(c, col):
    # A disc in the palm's lower right where the result mark sits.
    c.paint(circle(158, 176, 24), skin.BG_PANEL)
    c.paint(ring(158, 176, 22, 3), col)


def tick(c, col, cx, cy, k):
    c.paint(polyline([(cx - 9 * k, cy), (cx - 3 * k, cy + 7 * k), (cx + 10 * k, cy - 7 * k)], 4 * k), col)


def main():
    c = Canvas(201, 211)
    acspersons.hand(c, skin.TEXT, skin.ACCENT)
    badge(c, skin.ACCENT)
    tick(c, skin.ACCENT, 158, 176, 1.0)
    c.save("ACS/SuccessFinger.png")

    c = Canvas(201, 211)
    acspersons.hand(c, skin.MUTED, skin.RED)
    badge(c, skin.RED)
    c.paint(union(line(149, 167, 167, 185, 4.5), line(167, 167, 149, 185, 4.5)), skin.RED)
    c.save("ACS/DefineFinger.png")

    c = Canvas(50, 50)
    c.paint(circle(25, 25, 21), skin.ACCENT)
    c.paint(ring(25, 25, 20, 2), skin.ACCENT_DARK)
    tick(c, skin.WHITE, 25, 25, 1.2)
    c.save("ACS/SuccessCollect.png")


if __name__ == "__main__":
    main()
