#!/usr/bin/env python3
"""Draws the pictures of the local record and picture lists of the playback query panel with the shapes and
palette of draw-skin.py: the thumbnail, list and refresh tool strips (18 x 18 cells), the 12 x 12 check
boxes of the record tiles, the 16 x 16 record and picture icons and the default record preview.

    python3 scripts/draw-skin-localquery.py
"""

from skinmodule import skin

CELL = 18
# The lists cut normal at 54, hover at 36, pressed and checked at 18 and disabled at 0.
TOOL_COLORS = [skin.DISABLED, skin.ACCENT, skin.TEXT, skin.MUTED]


def g_thumbnail(c, col):
    c.paint(skin.union(skin.rrect(3, 3, 8.5, 8.5, 1), skin.rrect(9.5, 3, 15, 8.5, 1),
                       skin.rrect(3, 9.5, 8.5, 15, 1), skin.rrect(9.5, 9.5, 15, 15, 1)), col)


def g_list(c, col):
    rows = [skin.rect(3, y, 5, y + 2) for y in (4, 8, 12)] + [skin.rect(6.5, y, 15, y + 2) for y in (4, 8, 12)]
    c.paint(skin.union(*rows), col)


def g_refresh(c, col):
    c.paint(skin.minus(skin.ring(9, 9, 5.2, 1.8), skin.rect(9, 2, 16, 8.5)), col)
    c.paint(skin.poly([(9.5, 1.8), (14.2, 4.6), (9.5, 7.4)]), col)


def check_box(checked):
    c = skin.Canvas(12, 12)
    c.paint(skin.rrect(0.5, 0.5, 11.5, 11.5, 2), skin.ACCENT if checked else (118, 125, 134, 255))
    c.paint(skin.rrect(1.5, 1.5, 10.5, 10.5, 1.4), skin.ACCENT if checked else (21, 24, 28, 255))
    if checked:
        c.paint(skin.polyline([(3, 6.2), (5.2, 8.4), (9.2, 3.8)], 1.6), skin.WHITE)
    return c


def film(c, x0, y0, x1, y1, col, hole):
    c.paint(skin.rrect(x0, y0, x1, y1, 1.5), col)
    h = (y1 - y0) / 6.0
    for i in range(3):
        y = y0 + h * (2 * i + 0.5)
        c.paint(skin.union(skin.rect(x0 + 1, y, x0 + 2.6, y + h), skin.rect(x1 - 2.6, y, x1 - 1, y + h)), hole)


def record_icon():
    c = skin.Canvas(16, 16)
    film(c, 1.5, 2.5, 14.5, 13.5, skin.ACCENT, skin.BG)
    c.paint(skin.poly([(6.3, 5.5), (10.5, 8), (6.3, 10.5)]), skin.WHITE)
    return c


def picture_icon():
    c = skin.Canvas(16, 16)
    c.paint(skin.rrect(1.5, 2.5, 14.5, 13.5, 1.5), skin.ACCENT)
    c.paint(skin.rect(2.8, 3.8, 13.2, 12.2), skin.BG)
    c.paint(skin.poly([(3.5, 11.5), (7, 7), (9.5, 9.8), (11, 8.3), (12.5, 11.5)]), skin.TEXT)
    c.paint(skin.circle(10.8, 5.9, 1.2), skin.TEXT)
    return c


def record_preview():
    c = skin.Canvas(176, 110, skin.BG_PANEL)
    c.paint(skin.rect(0, 0, 176, 1), skin.EDGE)
    c.paint(skin.rect(0, 109, 176, 110), skin.EDGE)
    film(c, 63, 31, 113, 79, skin.DISABLED, skin.BG_PANEL)
    c.paint(skin.poly([(82, 45), (96, 55), (82, 65)]), skin.MUTED)
    return c


if __name__ == "__main__":
    skin.strip(CELL, g_thumbnail, TOOL_COLORS).save("playback/thumbnail.png")
    skin.strip(CELL, g_list, TOOL_COLORS).save("playback/list.png")
    # Normal at 0 (also disabled), pressed and checked at 18, hover at 36.
    skin.strip(CELL, g_refresh, [skin.MUTED, skin.ACCENT, skin.TEXT]).save("Vaultor/ToolbarRefresh.png")
    check_box(False).save("vudeve/checkbox_unselect.png")
    check_box(True).save("vudeve/checkbox_select.png")
    record_icon().save("playback/Device_Record.png")
    picture_icon().save("playback/Device_Picture.png")
    record_preview().save("playback/Local_Record_Def.png")
