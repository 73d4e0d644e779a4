#!/usr/bin/env python3
"""Draws the images of the access-control persons page (resources/Skin/theme1/ACS): the seven 18 x 18 tool
buttons in three states (ACSUser/<name>_normal|hover|pressed.png), the cut-off search strips PTZ-pull.png and
PTZ-raise.png (four 18 x 18 frames: normal, hover, pressed, disabled) and the failed-download notice
issue_unusual_normal.png (30 x 30), the fingerprint page's hand Fingers.png (201 x 211, finger.png while a
capture runs) and its empty slot unCollect.png (50 x 50), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-acspersons.py
"""

from skinmodule import skin

Canvas, rect, rrect, circle, ring, line, poly, union, minus = (skin.Canvas, skin.rect, skin.rrect, skin.circle,
                                                               skin.ring, skin.line, skin.poly, skin.union,
                                                               skin.minus)


def person(c, col, x, y, k):
    c.paint(circle(x + 6 * k, y + 3.6 * k, 2.8 * k), col)
    c.paint(minus(rrect(x + 1 * k, y + 7.6 * k, x + 11 * k, y + 14 * k, 4 * k), rect(0, y + 12 * k, 99, 99)), col)


def card(c, col, x, y):
    c.paint(minus(rrect(x, y, x + 11, y + 8, 1.2), rrect(x + 1.2, y + 1.2, x + 9.8, y + 6.8, 0.6)), col)
    c.paint(rect(x + 2, y + 2.4, x + 5, y + 4.6), col)


def g_mass_card(c, col):
    card(c, col, 1, 2)
    card(c, col, 4, 6)
    card(c, col, 7, 9.5)


def g_add(c, col):
    person(c, col, 1, 1, 1.05)
    c.paint(union(rect(13, 10, 14.6, 17), rect(10.3, 12.7, 17.3, 14.3)), skin.ACCENT)


def g_edit(c, col):
    c.paint(line(5, 13, 13.2, 4.8, 3.0), col)
    c.paint(poly([(2.6, 15.4), (3.4, 11.8), (6.2, 14.6)]), col)


def g_delete(c, col):
    c.paint(rect(3, 4, 15, 5.6), col)
    c.paint(rect(7, 2, 11, 4), col)
    c.paint(minus(rrect(4.5, 6, 13.5, 16, 1.5), union(rect(7.2, 8, 8.2, 14), rect(9.8, 8, 10.8, 14))), col)


def tray(c, col):
    c.paint(union(rect(2, 12, 3.6, 16), rect(14.4, 12, 16, 16), rect(2, 14.4, 16, 16)), col)


def g_import(c, col):
    tray(c, col)
    c.paint(rect(8.2, 2, 9.8, 10), col)
    c.paint(poly([(5, 8), (13, 8), (9, 12.4)]), col)


def g_export(c, col):
    tray(c, col)
    c.paint(rect(8.2, 5, 9.8, 13), col)
    c.paint(poly([(5, 6), (13, 6), (9, 1.6)]), col)


def g_card_type(c, col):
    card(c, col, 1, 4)
    c.paint(ring(13, 12, 3.4, 1.4), col)
    c.paint(circle(13, 12, 1.2), col)


def g_pull(c, col):
    c.paint(poly([(4, 6), (14, 6), (9, 12)]), col)


def g_raise(c, col):
    c.paint(poly([(4, 12), (14, 12), (9, 6)]), col)


def main():
    states = (("normal", skin.TEXT), ("hover", skin.ACCENT), ("pressed", skin.shade(skin.ACCENT, 0.7)))
    for name, glyph in (("masscard", g_mass_card), ("add", g_add), ("massedit", g_edit), ("delete", g_delete),
                        ("import", g_import), ("export", g_export), ("cardtype", g_card_type)):
        for state, col in states:
            c = Canvas(18, 18)
            glyph(c, col)
            c.save("ACS/ACSUser/%s_%s.png" % (name, state))
    colors = [skin.TEXT, skin.ACCENT, skin.shade(skin.ACCENT, 0.7), skin.DISABLED]
    skin.strip(18, g_pull, colors).save("ACS/PTZ-pull.png")
    skin.strip(18, g_raise, colors).save("ACS/PTZ-raise.png")

    c = Canvas(30, 30)
    c.paint(poly([(15, 3), (28, 26), (2, 26)]), skin.RED)
    c.paint(union(rect(14, 10, 16, 19), rect(14, 21, 16, 23)), skin.WHITE)
    c.save("ACS/issue_unusual_normal.png")
    fingerprint_pictures()


def hand(c, col, tip):
    # Palm, four fingers and the thumb; a ring on each fingertip.
    palm = rrect(52, 104, 150, 200, 26)
    fingers = [(54, 44), (78, 24), (102, 30), (126, 52)]
    shape = palm
    for x, top in fingers:
        shape = union(shape, rrect(x, top, x + 20, 130, 10))
    shape = union(shape, line(66, 168, 26, 116, 21))
    inside = union(rrect(56, 108, 146, 196, 23), line(66, 168, 26, 116, 15),
                   *[rrect(x + 3, top + 3, x + 17, 127, 7) for x, top in fingers])
    c.paint(minus(shape, inside), col)
    for x, top in fingers:
        c.paint(ring(x + 10, top + 12, 6, 1.6), tip)


def fingerprint_pictures():
    c = Canvas(201, 211)
    hand(c, skin.MUTED, skin.MUTED)
    c.save("ACS/Fingers.png")
    c = Canvas(201, 211)
    hand(c, skin.MUTED, skin.ACCENT)
    c.save("ACS/finger.png")
    c = Canvas(50, 50)
    c.paint(ring(25, 25, 20, 2), skin.DISABLED)
    c.paint(union(rect(23.5, 14, 26.5, 36), rect(14, 23.5, 36, 26.5)), skin.DISABLED)
    c.save("ACS/unCollect.png")


if __name__ == "__main__":
    main()
