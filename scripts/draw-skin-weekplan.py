#!/usr/bin/env python3
"""Draws the week plan pictures of the alarm scheme editor (resources/Skin/theme1/AlarmCtrl) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-weekplan.py

DrawTime.png and CleanTime.png are the 18 x 18 cursors of a day bar (pencil and eraser, their tip in the
lower-left corner, the cursor's hot spot); lock_*.png are the row lock buttons, detail_*.png the button that
opens a day's time sections.
"""

from skinmodule import skin

SIZE = 18
OUTLINE = (12, 14, 18, 255)


def outlined(c, shape_of, fill, width=1.2):
    """Paints a shape twice: grown by the outline width in dark, then itself in its fill, so the cursor shows on
    the green periods as on the dark bar."""
    c.paint(shape_of(width), OUTLINE)
    c.paint(shape_of(0), fill)


def pencil():
    c = skin.Canvas(SIZE, SIZE)
    # A pencil from the lower-left tip up to the right.
    outlined(c, lambda g: skin.line(3.2, 14.8, 14.5, 3.5, 4.2 + 2 * g), skin.WHITE)
    outlined(c, lambda g: skin.poly([(0.4, 17.6), (1.2 - g, 12.4 - g), (5.6 + g, 16.8 + g)]), skin.WHITE, 0.6)
    c.paint(skin.poly([(0.4, 17.6), (0.9, 15.2), (2.8, 17.1)]), OUTLINE)
    c.paint(skin.line(12.8, 5.2, 14.6, 3.4, 3.2), skin.ACCENT)
    c.save("AlarmCtrl/DrawTime.png")


def eraser():
    c = skin.Canvas(SIZE, SIZE)
    # A tilted eraser whose edge rests on the lower-left corner.
    body = lambda g: skin.line(4.0, 14.0, 13.0, 5.0, 6.4 + 2 * g)
    outlined(c, body, skin.WHITE)
    c.paint(skin.line(8.0, 10.0, 13.0, 5.0, 6.4), skin.RED)
    c.paint(skin.line(0.6, 17.4, 6.0, 17.4, 1.2), OUTLINE)
    c.save("AlarmCtrl/CleanTime.png")


def lock(closed, col, name):
    c = skin.Canvas(SIZE, SIZE)
    # Shackle: closed over the body, or swung open to the right.
    if closed:
        c.paint(skin.minus(skin.rrect(4.5, 1.5, 13.5, 10.5, 4.5), skin.rrect(6.3, 3.3, 11.7, 11, 2.7)), col)
    else:
        c.paint(skin.minus(skin.rrect(8.5, 0.5, 17.5, 9.5, 4.5), skin.rrect(10.3, 2.3, 15.7, 10, 2.7)), col)
        c.paint(skin.rect(8.5, 6, 10.3, 8.5), (0, 0, 0, 0))
    c.paint(skin.minus(skin.rrect(2.5, 8, 15.5, 17, 2), skin.rect(8.2, 10.8, 9.8, 14.2)), col)
    c.save("AlarmCtrl/" + name)


def detail(col, edge, name):
    c = skin.Canvas(SIZE, SIZE)
    # A small clock face with its hands: the day's sections to the second.
    c.paint(skin.circle(9, 9, 8.2), edge)
    c.paint(skin.circle(9, 9, 7.0), (34, 38, 44, 255))
    c.paint(skin.union(skin.line(9, 9, 9, 4.2, 1.4), skin.line(9, 9, 12.4, 10.6, 1.4)), col)
    c.save("AlarmCtrl/" + name)


if __name__ == "__main__":
    pencil()
    eraser()
    lock(False, skin.MUTED, "lock_open.png")
    lock(False, skin.TEXT, "lock_open_hover.png")
    lock(True, skin.ACCENT, "lock_closed.png")
    lock(True, (90, 205, 255, 255), "lock_closed_hover.png")
    detail(skin.MUTED, skin.EDGE, "detail_n.png")
    detail(skin.TEXT, skin.MUTED, "detail_h.png")
    detail(skin.WHITE, skin.ACCENT, "detail_p.png")
