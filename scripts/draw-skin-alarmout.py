#!/usr/bin/env python3
"""Draws the alarm-output pictures of the live-view tree menus (resources/Skin/theme1/real/AlarmOut_open.png and
AlarmOut_close.png) with the shapes and palette of draw-skin.py. The menus show the 16 x 16 square at the
top-left corner of each picture; the rest of the 64 x 16 strip holds the hover, pressed and disabled looks.

    python3 scripts/draw-skin-alarmout.py
"""

from skinmodule import skin

SIZE = 16


def siren(lit):
    def glyph(c, col):
        # A beacon on its base; rays while the output is on.
        c.paint(skin.union(skin.rrect(4, 5, 12, 12, 3), skin.rect(2.5, 12, 13.5, 14)), col)
        if lit:
            c.paint(skin.union(skin.line(8, 0.8, 8, 3.2, 1.4), skin.line(2, 3, 3.6, 4.6, 1.4),
                               skin.line(14, 3, 12.4, 4.6, 1.4)), col)
    return glyph


if __name__ == "__main__":
    on = [skin.RED, (255, 96, 96, 255), (190, 40, 40, 255), skin.DISABLED]
    off = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
    skin.strip(SIZE, siren(True), on).save("real/AlarmOut_open.png")
    skin.strip(SIZE, siren(False), off).save("real/AlarmOut_close.png")
