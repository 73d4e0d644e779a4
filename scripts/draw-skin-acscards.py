#!/usr/bin/env python3
"""Draws the card type dialog's images (resources/Skin/theme1/ACS): the four card kinds btn_IDcard.png,
btn_ICcard.png, btn_CPUcard.png and btn_ChinaID.png (18 x 18) and the card-number display toggles
btn_cardshow_16.png (hexadecimal) and btn_cardshow_10.png (decimal), four 18 x 18 frames side by side
(normal, hover, pressed, disabled), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-acscards.py
"""

from skinmodule import skin

Canvas, rect, rrect, circle, ring, line, polyline, poly, union, minus = (
    skin.Canvas, skin.rect, skin.rrect, skin.circle, skin.ring, skin.line, skin.polyline, skin.poly, skin.union,
    skin.minus)


def card_outline(c, col):
    c.paint(minus(rrect(1, 3.5, 17, 14.5, 1.8), rrect(2.3, 4.8, 15.7, 13.2, 1.0)), col)


def g_id(c, col):
    card_outline(c, col)
    # A holder's head and shoulders beside two text lines.
    c.paint(circle(6, 7.6, 1.6), col)
    c.paint(minus(rrect(3.4, 9.6, 8.6, 12.6, 2.2), rect(0, 11.8, 18, 18)), col)
    c.paint(union(rect(10, 7, 14.6, 8.2), rect(10, 9.8, 13.4, 11)), col)


def chip(c, col, x, y):
    c.paint(minus(rrect(x, y, x + 6, y + 5, 0.8), rrect(x + 1, y + 1, x + 5, y + 4, 0.4)), col)
    c.paint(rect(x + 2.6, y + 1, x + 3.4, y + 4), col)


def g_ic(c, col):
    card_outline(c, col)
    chip(c, col, 3.6, 6.4)
    c.paint(rect(11, 10.2, 14.6, 11.4), col)


def g_cpu(c, col):
    card_outline(c, col)
    # A processor: a square with pins on each side.
    c.paint(minus(rect(6.6, 6.2, 11.4, 11.8), rect(7.8, 7.4, 10.2, 10.6)), col)
    for offset in (7.2, 9.2, 11.0):
        c.paint(union(rect(5.2, offset - 0.4, 6.6, offset + 0.4), rect(11.4, offset - 0.4, 12.8, offset + 0.4)),
                col)


def g_china_id(c, col):
    card_outline(c, col)
    star = [(5.5, 5.8), (6.2, 7.6), (8.1, 7.6), (6.6, 8.8), (7.2, 10.7), (5.5, 9.6), (3.8, 10.7), (4.4, 8.8),
            (2.9, 7.6), (4.8, 7.6)]
    c.paint(poly(star), skin.RED)
    c.paint(union(rect(10, 7, 14.6, 8.2), rect(10, 9.8, 13.4, 11)), col)


# Stroke digits and letters in a 4 x 8 box.
GLYPHS = {
    "1": [[(0.6, 1.6), (2.4, 0), (2.4, 8)]],
    "6": [[(3.6, 0.6), (2, 0), (0.4, 1.4), (0.2, 5.6), (1.2, 8), (3, 8), (3.8, 6.6), (3.6, 4.6), (2.2, 4),
           (0.4, 5)]],
    "0": [[(2, 0), (3.6, 1.2), (3.8, 6.6), (2, 8), (0.2, 6.6), (0.4, 1.2), (2, 0)]],
}


def text(c, col, chars, x0, y0):
    for i, ch in enumerate(chars):
        for stroke in GLYPHS[ch]:
            c.paint(polyline([(x0 + i * 5.6 + x, y0 + y) for x, y in stroke], 1.5), col)


def g_hex(c, col):
    c.paint(minus(rrect(0.5, 0.5, 17.5, 17.5, 2.5), rrect(1.7, 1.7, 16.3, 16.3, 1.7)), col)
    text(c, col, "16", 4.2, 5)


def g_dec(c, col):
    c.paint(minus(rrect(0.5, 0.5, 17.5, 17.5, 2.5), rrect(1.7, 1.7, 16.3, 16.3, 1.7)), col)
    text(c, col, "10", 4.2, 5)


def main():
    for name, glyph in (("btn_IDcard", g_id), ("btn_ICcard", g_ic), ("btn_CPUcard", g_cpu),
                        ("btn_ChinaID", g_china_id)):
        c = Canvas(18, 18)
        # The accent reads on the dark skin and on a light one alike.
        glyph(c, skin.ACCENT)
        c.save("ACS/%s.png" % name)
    skin.strip(18, g_hex, skin.STATE_COLORS).save("ACS/btn_cardshow_16.png")
    skin.strip(18, g_dec, skin.STATE_COLORS).save("ACS/btn_cardshow_10.png")


if __name__ == "__main__":
    main()
