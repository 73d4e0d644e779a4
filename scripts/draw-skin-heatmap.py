#!/usr/bin/env python3
"""Draws the heat-map report's pictures: the legend bar (FormView/heat_map_bar.png, 250 x 25), the
renderer's colour ramp from red ("High", left) to blue ("Low", right), and the picture shown while there is
no result (FormView/default_hot.png, 120 x 120): a scene frame holding two soft hot spots.

    python3 scripts/draw-skin-heatmap.py
"""

import math

from skinmodule import skin


def ramp(i):
    """The renderer's colour for heat value i (6 to 255)."""
    if i <= 51:
        return (0, 5 * i, 255)
    if i <= 102:
        return (0, 255, 255 - 5 * (i - 51))
    if i <= 153:
        return (5 * (i - 102), 255, 0)
    if i <= 204:
        return (255, int(255 - (128 * (i - 153) / 51.0 + 0.5)), 0)
    return (255, int(127 - (127 * (i - 204) / 51.0 + 0.5)), 0)


def legend_bar():
    w, h = 250, 25
    c = skin.Canvas(w, h)

    def colour(x, y):
        value = 255 - (x - 4) / float(w - 8) * (255 - 6)
        r, g, b = ramp(int(max(6, min(255, value))))
        return (r, g, b, 255)

    c.paint(skin.rrect(4, 7, w - 4, h - 7, 5), colour)
    return c


def default_hot():
    c = skin.Canvas(120, 120)
    c.paint(skin.rrect(2, 2, 118, 118, 10), skin.BG_PANEL)
    c.paint(skin.minus(skin.rrect(16, 22, 104, 98, 4), skin.rect(20, 26, 100, 94)), skin.EDGE)

    def spot(cx, cy, radius):
        def colour(x, y):
            d = math.hypot(x - cx, y - cy) / radius
            value = int(max(6, min(255, 255 * (1 - d))))
            r, g, b = ramp(value)
            return (r, g, b, int(230 * max(0.0, 1 - d * d)))
        return colour

    c.paint(skin.circle(46, 54, 22), spot(46, 54, 22))
    c.paint(skin.circle(76, 70, 16), spot(76, 70, 16))
    return c


if __name__ == "__main__":
    legend_bar().save("FormView/heat_map_bar.png")
    default_hot().save("FormView/default_hot.png")
