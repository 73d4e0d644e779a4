#!/usr/bin/env python3
"""Draws the buttons of the alarm rows of the log search page (resources/Skin/theme1/LogSearch/): the linked
recording (a film camera) and the alarm picture (a framed landscape), 18 x 18 each, in the normal, hover
and pressed looks (_n, _h, _p), with the shapes and palette of draw-skin.py.

    python3 scripts/draw-skin-logsearch.py
"""

from skinmodule import skin

SIZE = 18
LOOKS = {"n": skin.MUTED, "h": skin.TEXT, "p": skin.ACCENT}


def record(c, col):
    # A camera body with its lens cone on the right.
    c.paint(skin.rrect(2, 5, 12, 13, 1.5), col)
    c.paint(skin.poly([(12.5, 8), (16.5, 5.5), (16.5, 12.5), (12.5, 10)]), col)


def picture(c, col):
    # A frame holding a mountain and a sun.
    c.paint(skin.minus(skin.rect(2, 3.5, 16, 14.5), skin.rect(3.4, 4.9, 14.6, 13.1)), col)
    c.paint(skin.poly([(3.4, 13.1), (7.5, 8), (10.5, 11), (12, 9.5), (14.6, 13.1)]), col)
    c.paint(skin.circle(12, 7, 1.3), col)


if __name__ == "__main__":
    for name, glyph in (("AlarmRecord", record), ("AlarmPic", picture)):
        for look, col in LOOKS.items():
            canvas = skin.Canvas(SIZE, SIZE)
            glyph(canvas, col)
            canvas.save("LogSearch/%s_%s.png" % (name, look))
