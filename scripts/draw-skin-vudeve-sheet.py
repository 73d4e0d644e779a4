#!/usr/bin/env python3
"""Draws the shared icon sheet resources/Skin/theme1/vudeve/all.png with the shapes and palette of draw-skin.py.
The pages cut their icons from it at fixed places; everything else on the sheet stays clear:

- (0, 492), 24 x 24: a saved view in the view trees (a window grid with its first window lit);
- y 742, 14 x 14: the record types of the video wall's record-type box, General at x 0 (a film frame),
  Motion Detect at x 14 (a dot with arcs of movement) and Alarm at x 28 (a red disc with an exclamation mark),
  drawn as the record query panel's 16 x 16 icons (draw-skin-query.py) are.

    python3 scripts/draw-skin-vudeve-sheet.py
"""

from skinmodule import skin

WIDTH = 48
HEIGHT = 768


def saved_view():
    c = skin.Canvas(24, 24)
    c.paint(skin.rrect(2, 3, 22, 21, 2.5), skin.EDGE)
    c.paint(skin.rrect(3, 4, 21, 20, 2), skin.BG_PANEL)
    cells = ((4.5, 5.5, 11.5, 11.5), (12.5, 5.5, 19.5, 11.5), (4.5, 12.5, 11.5, 18.5), (12.5, 12.5, 19.5, 18.5))
    for i, (x0, y0, x1, y1) in enumerate(cells):
        c.paint(skin.rect(x0, y0, x1, y1), skin.ACCENT if i == 0 else skin.MUTED)
    return c


def general_record():
    c = skin.Canvas(14, 14)
    c.paint(skin.rrect(1, 2.5, 13, 11.5, 1.8), (70, 150, 230, 255))
    c.paint(skin.rect(3.5, 4.5, 10.5, 9.5), (20, 40, 70, 255))
    for x in (1.8, 11.2):
        for y in (4, 6.5, 9):
            c.paint(skin.rect(x, y, x + 1, y + 1), (20, 40, 70, 255))
    return c


def motion_record():
    c = skin.Canvas(14, 14)
    orange = (245, 160, 40, 255)
    c.paint(skin.circle(9.5, 7, 2.6), orange)
    c.paint(skin.minus(skin.ring(9.5, 7, 5.6, 1.3), skin.rect(8, 0, 14, 14)), orange)
    c.paint(skin.minus(skin.ring(9.5, 7, 8.2, 1.3), skin.rect(5, 0, 14, 14)), orange)
    return c


def alarm_record():
    c = skin.Canvas(14, 14)
    c.paint(skin.circle(7, 7, 6.2), skin.RED)
    c.paint(skin.union(skin.rrect(6.1, 3, 7.9, 8.8, 0.9), skin.circle(7, 10.6, 1)), skin.WHITE)
    return c


if __name__ == "__main__":
    sheet = skin.Canvas(WIDTH, HEIGHT)
    sheet.blit(saved_view(), 0, 492)
    sheet.blit(general_record(), 0, 742)
    sheet.blit(motion_record(), 14, 742)
    sheet.blit(alarm_record(), 28, 742)
    sheet.save("vudeve/all.png")
