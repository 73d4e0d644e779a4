#!/usr/bin/env python3
"""Draws the pictures of the intercom module's management centre cards
(resources/Skin/theme1/VideoTalk/Supervisor/): the centre's picture (IconOn.png, IconOff.png, 58 x 58: an
operator with a headset, lit or greyed), the status marks (StatusOn.png, StatusOff.png, StatusBusy.png,
12 x 12), the server address button (Address.png, Address_h.png, 18 x 18), the move buttons (Left.png,
Right.png and their _h forms, 10 x 10) and the call button (Call.png, Call_h.png, Call_p.png, Call_d.png,
40 x 40), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-supervisor.py
"""

from skinmodule import handset, skin

rect, rrect, circle, ring, line, poly = skin.rect, skin.rrect, skin.circle, skin.ring, skin.line, skin.poly

GREEN = (46, 178, 96, 255)
AMBER = (240, 160, 40, 255)


def operator(on):
    c = skin.Canvas(58, 58)
    face = skin.ACCENT if on else skin.DISABLED
    c.paint(circle(29, 29, 28), skin.shade(face, 0.35))
    c.paint(ring(29, 29, 28, 1.5), face)
    # Head and shoulders.
    c.paint(circle(29, 23, 9), face)
    c.paint(lambda x, y: y >= 38 and (x - 29) ** 2 / 256.0 + (y - 50) ** 2 / 144.0 <= 1, face)
    # The headset's band and microphone.
    c.paint(lambda x, y: y <= 23 and 11.5 ** 2 - 1.6 ** 2 * 4 <= (x - 29) ** 2 + (y - 23) ** 2 <= 11.5 ** 2,
            skin.TEXT if on else skin.MUTED)
    c.paint(rrect(16, 20, 20, 28, 1.5), skin.TEXT if on else skin.MUTED)
    c.paint(rrect(38, 20, 42, 28, 1.5), skin.TEXT if on else skin.MUTED)
    c.paint(line(18, 28, 25, 33, 1.4), skin.TEXT if on else skin.MUTED)
    return c


def status_mark(col):
    c = skin.Canvas(12, 12)
    c.paint(circle(6, 6, 5.5), skin.shade(col, 0.6))
    c.paint(circle(6, 6, 4.2), col)
    return c


def address_button(col):
    c = skin.Canvas(18, 18)
    # A small monitor with a network mark: the server's address.
    c.paint(rrect(2, 3, 16, 12, 1.5), col)
    c.paint(rect(4, 5, 14, 10), skin.BG)
    c.paint(rect(8, 12, 10, 15), col)
    c.paint(rect(5, 14.5, 13, 16), col)
    c.paint(circle(9, 7.5, 1.4), col)
    return c


def arrow(col, left):
    c = skin.Canvas(10, 10)
    pts = [(7, 1), (7, 9), (2, 5)] if left else [(3, 1), (3, 9), (8, 5)]
    c.paint(poly(pts), col)
    return c


def call_button(face):
    c = skin.Canvas(40, 40)
    c.paint(circle(20, 20, 18), face)
    handset(c, skin.WHITE, 8, 8, 24)
    return c


if __name__ == "__main__":
    d = "VideoTalk/Supervisor/"
    operator(True).save(d + "IconOn.png")
    operator(False).save(d + "IconOff.png")
    status_mark(GREEN).save(d + "StatusOn.png")
    status_mark(skin.DISABLED).save(d + "StatusOff.png")
    status_mark(AMBER).save(d + "StatusBusy.png")
    address_button(skin.MUTED).save(d + "Address.png")
    address_button(skin.ACCENT).save(d + "Address_h.png")
    for name, left in (("Left", True), ("Right", False)):
        arrow(skin.MUTED, left).save(d + name + ".png")
        arrow(skin.ACCENT, left).save(d + name + "_h.png")
    call_button(GREEN).save(d + "Call.png")
    call_button(skin.shade(GREEN, 1.2)).save(d + "Call_h.png")
    call_button(skin.shade(GREEN, 0.75)).save(d + "Call_p.png")
    call_button(skin.DISABLED).save(d + "Call_d.png")
