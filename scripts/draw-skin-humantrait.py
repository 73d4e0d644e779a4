#!/usr/bin/env python3
"""Draws the images of the human-trait picture strips with the shapes and palette of draw-skin.py: the
attribute icons of the strip items (32 x 32: sex, upper and lower clothing in twelve colours, hat, bag), the
Attributes switch of the face strip header (36 x 18 files, closed and open) and its Clear button (a strip of
four 18 x 18 states: disabled, pressed, hover, normal from the left). The style sheet beside them,
HumanTrait.css, is kept by hand. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-humantrait.py
"""

from skinmodule import skin

Canvas, rect, line, union, ring, circle, rrect, minus, poly = skin.Canvas, skin.rect, skin.line, skin.union, \
    skin.ring, skin.circle, skin.rrect, skin.minus, skin.poly

FOLDER = "real/HumanTrait/"
ICONS = FOLDER + "HumanAttributes/"

# The image suffix of each clothing colour code and the colour it is drawn in; "unknown" is drawn hollow.
COLOURS = [
    ("unknown", None),
    ("white", (240, 240, 240, 255)),
    ("orange", (255, 140, 20, 255)),
    ("pink", (255, 150, 200, 255)),
    ("black", (22, 22, 24, 255)),
    ("red", (226, 44, 44, 255)),
    ("yellow", (250, 220, 40, 255)),
    ("gray", (140, 140, 146, 255)),
    ("blue", (40, 110, 235, 255)),
    ("green", (40, 180, 80, 255)),
    ("purple", (150, 70, 210, 255)),
    ("brown", (140, 86, 44, 255)),
]

LONG_SLEEVE = [(10, 4), (22, 4), (30, 12), (30, 27), (25, 27), (24, 15), (24, 29), (8, 29), (8, 15), (7, 27),
               (2, 27), (2, 12)]
SHORT_SLEEVE = [(10, 4), (22, 4), (30, 11), (27, 17), (24, 15), (24, 29), (8, 29), (8, 15), (5, 17), (2, 11)]
TROUSERS = [(8, 3), (24, 3), (27, 29), (19, 29), (16, 12), (13, 29), (5, 29)]
SHORTS = [(7, 6), (25, 6), (28, 22), (18, 22), (16, 14), (14, 22), (4, 22)]
SKIRT = [(10, 4), (22, 4), (28, 28), (4, 28)]


def outline_of(points, width):
    return union(*[line(*points[i], *points[(i + 1) % len(points)], width) for i in range(len(points))])


def garment(points, colour):
    c = Canvas(32, 32)
    if colour is None:
        # Colour not recognised: the garment's outline only, with a question mark inside.
        c.paint(outline_of(points, 1.6), skin.MUTED)
        c.paint(union(ring(16, 14, 3.2, 1.4), rect(15.3, 16, 16.7, 19.5)), skin.MUTED)
        c.paint(circle(16, 22.5, 1.1), skin.MUTED)
        return c
    c.paint(poly(points), colour)
    # A light rim keeps dark colours visible on the dark strip background.
    c.paint(outline_of(points, 1.2), skin.MUTED)
    return c


def person(body, colour):
    c = Canvas(32, 32)
    c.paint(circle(16, 8, 5), colour)
    c.paint(body, colour)
    return c


def draw_sex():
    person(union(rrect(9, 15, 23, 30, 3)), skin.DISABLED).save(ICONS + "sex_unknown.png")
    person(union(rrect(9, 15, 23, 30, 3)), (40, 140, 235, 255)).save(ICONS + "sex_man.png")
    person(poly([(12, 15), (20, 15), (26, 30), (6, 30)]), (235, 110, 170, 255)).save(ICONS + "sex_woman.png")


def hat(has):
    c = Canvas(32, 32)
    shape = union(rrect(9, 9, 23, 20, 5), rrect(4, 19, 28, 23, 2))
    c.paint(shape, skin.ACCENT if has else skin.DISABLED)
    if not has:
        c.paint(line(5, 27, 27, 5, 2.2), skin.MUTED)
    return c


def bag(has):
    c = Canvas(32, 32)
    handle = minus(rrect(10, 4, 22, 16, 5), rrect(12.5, 6.5, 19.5, 16, 3))
    c.paint(union(handle, rrect(5, 12, 27, 29, 3)), skin.ACCENT if has else skin.DISABLED)
    if not has:
        c.paint(line(5, 29, 27, 5, 2.2), skin.MUTED)
    return c


def switch(track, knob_x):
    def draw(col):
        c = Canvas(36, 18)
        c.paint(rrect(1, 2, 35, 16, 7), track if col is None else col)
        c.paint(circle(knob_x, 9, 5.5), skin.WHITE)
        return c
    return draw


def g_delete(c, col):
    # A waste bin: lid with its grip, and the body with two grooves.
    c.paint(union(rect(3, 4, 15, 5.5), rect(7, 2, 11, 4)), col)
    c.paint(minus(poly([(4.5, 6.5), (13.5, 6.5), (12.5, 16), (5.5, 16)]),
                  union(rect(7.2, 8.5, 8.2, 14), rect(9.8, 8.5, 10.8, 14))), col)




def draw():
    draw_sex()
    rows = [("longsleeve", LONG_SLEEVE), ("cotta", SHORT_SLEEVE), ("trousers", TROUSERS), ("shorts", SHORTS),
            ("skirt", SKIRT)]
    for prefix, points in rows:
        for suffix, colour in COLOURS:
            garment(points, colour).save(ICONS + "%s_%s.png" % (prefix, suffix))
    hat(False).save(ICONS + "hat_no.png")
    hat(True).save(ICONS + "hat_has.png")
    bag(False).save(ICONS + "bag_no.png")
    bag(True).save(ICONS + "bag_has.png")

    states = ["normal", "hover", "pressed", "disabled"]
    closed = switch(skin.EDGE, 9)
    opened = switch(skin.ACCENT, 27)
    for name, col in zip(states, [None, skin.MUTED, skin.ACCENT_DARK, skin.BG_TITLE]):
        closed(col).save(FOLDER + "btn_close_%s.png" % name)
    for name, col in zip(states, [None, (60, 200, 255, 255), skin.ACCENT_DARK, skin.BG_TITLE]):
        opened(col).save(FOLDER + "btn_open_%s.png" % name)
    skin.strip(18, g_delete, [skin.DISABLED, skin.ACCENT, skin.TEXT, skin.MUTED]).save(FOLDER + "delete.png")


if __name__ == "__main__":
    draw()
