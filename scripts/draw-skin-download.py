#!/usr/bin/env python3
"""Draws the pictures of the download list with the shapes and palette of draw-skin.py: the Pause, Start and
Delete button strips (four 18 x 18 states: normal, hover, checked, disabled), the OK and error marks of a
row's state and the operation buttons of a row (18 x 18).

    python3 scripts/draw-skin-download.py
"""

from skinmodule import skin

CELL = 18
# QPixmapButton cuts normal, hover, checked, disabled from left to right.
BUTTON_COLORS = [skin.TEXT, skin.ACCENT, skin.ACCENT_DARK, skin.DISABLED]
GREEN = (62, 190, 98, 255)


def g_pause(c, col):
    c.paint(skin.union(skin.rrect(4.5, 3.5, 7.8, 14.5, 0.8), skin.rrect(10.2, 3.5, 13.5, 14.5, 0.8)), col)


def g_download(c, col):
    c.paint(skin.union(skin.rect(7.8, 2.5, 10.2, 9.5), skin.poly([(4.5, 8.5), (13.5, 8.5), (9, 13)])), col)
    c.paint(skin.rect(3.5, 14, 14.5, 15.8), col)


def g_delete(c, col):
    c.paint(skin.union(skin.rect(4, 4, 14, 5.6), skin.rect(7.5, 2.5, 10.5, 4)), col)
    c.paint(skin.minus(skin.rrect(5, 6.5, 13, 15.5, 1), skin.rect(6.6, 8, 11.4, 14)), col)
    c.paint(skin.rect(8.4, 8, 9.6, 14), col)


def g_folder(c, col):
    c.paint(skin.union(skin.rrect(2.5, 4.5, 8, 7.5, 1), skin.rrect(2.5, 6, 15.5, 14.5, 1.2)), col)


def mark(ok):
    c = skin.Canvas(16, 16)
    c.paint(skin.circle(8, 8, 7.2), GREEN if ok else skin.RED)
    if ok:
        c.paint(skin.polyline([(4.4, 8.3), (7, 10.8), (11.6, 5.6)], 1.8), skin.WHITE)
    else:
        c.paint(skin.union(skin.line(5.2, 5.2, 10.8, 10.8, 1.8), skin.line(10.8, 5.2, 5.2, 10.8, 1.8)), skin.WHITE)
    return c


def single(glyph, col):
    c = skin.Canvas(CELL, CELL)
    glyph(c, col)
    return c


if __name__ == "__main__":
    skin.strip(CELL, g_pause, BUTTON_COLORS).save("playback/ToolbarDownloadPause.png")
    skin.strip(CELL, g_download, BUTTON_COLORS).save("playback/ToolbarDownLoad.png")
    skin.strip(CELL, g_delete, BUTTON_COLORS).save("playback/ListDelete.png")
    mark(True).save("playback/MentionIconOK.png")
    mark(False).save("playback/MentionIconError.png")
    for name, glyph in (("Pause", g_pause), ("Download", g_download), ("Delete", g_delete),
                        ("OpenFolder", g_folder)):
        single(glyph, skin.MUTED).save("playback/Download%s.png" % name)
        single(glyph, skin.ACCENT).save("playback/Download%sHover.png" % name)
