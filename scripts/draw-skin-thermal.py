#!/usr/bin/env python3
"""Draws the picture the thermal and IoT report pages show while a query runs or found nothing
(ACS/default_hot.png, 120 x 120): a thermometer before a warm-to-cold band, above a flat line chart.

    python3 scripts/draw-skin-thermal.py
"""

from skinmodule import skin

HOT = (232, 89, 12, 255)
COLD = (8, 174, 245, 255)


def default_hot():
    c = skin.Canvas(120, 120)
    c.paint(skin.rrect(2, 2, 118, 118, 10), skin.BG_PANEL)
    # The band from hot (top) to cold (bottom) behind the thermometer.
    c.paint(skin.rrect(70, 14, 100, 80, 4), skin.vgrad(14, HOT, 80, COLD))
    # The thermometer: a tube and its bulb, filled to two thirds.
    c.paint(skin.union(skin.rrect(30, 12, 46, 72, 8), skin.circle(38, 80, 14)), skin.EDGE)
    c.paint(skin.union(skin.rrect(34, 32, 42, 74, 4), skin.circle(38, 80, 10)), HOT)
    for y in (24, 36, 48, 60):
        c.paint(skin.rect(48, y, 56, y + 2), skin.MUTED)
    # A flat line chart at the bottom.
    c.paint(skin.polyline([(16, 108), (34, 102), (52, 105), (70, 98), (88, 101), (104, 96)], 2), skin.DISABLED)
    c.paint(skin.rect(14, 110, 106, 112), skin.EDGE)
    return c


if __name__ == "__main__":
    default_hot().save("ACS/default_hot.png")
