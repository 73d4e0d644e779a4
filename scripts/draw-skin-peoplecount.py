#!/usr/bin/env python3
"""Draws the picture the people-counting report pages show while there is no result
(FormView/default_people.png, 120 x 120): two figures passing a door frame, above a flat bar chart.

    python3 scripts/draw-skin-peoplecount.py
"""

from skinmodule import skin

ENTER = (232, 89, 12, 255)
EXIT = (8, 174, 245, 255)


def figure(c, cx, top, col):
    c.paint(skin.circle(cx, top + 7, 7), col)
    c.paint(skin.rrect(cx - 9, top + 17, cx + 9, top + 44, 6), col)


def default_people():
    c = skin.Canvas(120, 120)
    c.paint(skin.rrect(2, 2, 118, 118, 10), skin.BG_PANEL)
    c.paint(skin.minus(skin.rrect(44, 14, 76, 74, 3), skin.rect(48, 18, 72, 74)), skin.EDGE)
    figure(c, 30, 24, ENTER)
    figure(c, 90, 24, EXIT)
    c.paint(skin.poly([(40, 44), (50, 40), (50, 48)]), ENTER)
    c.paint(skin.poly([(80, 44), (70, 40), (70, 48)]), EXIT)
    for i, h in enumerate((10, 18, 14, 24, 16, 20)):
        x = 22 + i * 13
        c.paint(skin.rect(x, 104 - h, x + 9, 104), skin.MUTED if i % 2 else skin.DISABLED)
    c.paint(skin.rect(16, 104, 104, 106), skin.EDGE)
    return c


if __name__ == "__main__":
    default_people().save("FormView/default_people.png")
