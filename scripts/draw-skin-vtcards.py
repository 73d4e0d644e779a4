#!/usr/bin/env python3
"""Draws the pictures of the intercom page's address-book cards and call records
(resources/Skin/theme1/VideoTalk/Intercom/): the cards' call button strip (IST_Call.png, 160 x 40: normal,
under the pointer, pressed, disabled), the room's online and offline marks (IST_Online.png, IST_Offline.png,
45 x 45), the call records' missed and received marks (Missed.png, Received.png, 16 x 16) and their call-back
button strip (RecordCall.png, 72 x 18, four states), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-vtcards.py
"""

from skinmodule import handset, skin

rect, rrect, circle, polyline, poly, minus = (skin.rect, skin.rrect, skin.circle, skin.polyline, skin.poly,
                                              skin.minus)

GREEN = (46, 178, 96, 255)


def call_button(face):
    def cell(c, _col=None):
        c.paint(circle(20, 20, 18), face)
        handset(c, skin.WHITE, 8, 8, 24)
    return cell


def room_mark(online):
    c = skin.Canvas(45, 45)
    body = skin.ACCENT if online else skin.DISABLED
    c.paint(rrect(4, 6, 41, 39, 4), body)
    c.paint(rrect(8, 10, 31, 35, 2), skin.BG)
    for i in range(3):
        c.paint(circle(36, 15 + i * 7, 1.8), skin.BG)
    if online:
        c.paint(circle(38, 38, 6), skin.BG)
        c.paint(circle(38, 38, 4.5), GREEN)
    return c


def record_mark(missed):
    c = skin.Canvas(16, 16)
    handset(c, skin.RED if missed else GREEN, 0, 1, 14)
    # An arrow: out of the handset for a missed call, into it for a received one.
    pts = [(10, 2), (15, 2), (15, 7)] if missed else [(15, 2), (10, 2), (10, 7)]
    c.paint(polyline(pts, 1.4), skin.RED if missed else GREEN)
    c.paint(polyline([(10, 7), (15, 2)], 1.4), skin.RED if missed else GREEN)
    return c


if __name__ == "__main__":
    strip = skin.Canvas(160, 40)
    for i, face in enumerate([GREEN, skin.shade(GREEN, 1.2), skin.shade(GREEN, 0.75), skin.DISABLED]):
        cell = skin.Canvas(40, 40)
        call_button(face)(cell)
        strip.blit(cell, i * 40, 0)
    strip.save("VideoTalk/Intercom/IST_Call.png")
    room_mark(True).save("VideoTalk/Intercom/IST_Online.png")
    room_mark(False).save("VideoTalk/Intercom/IST_Offline.png")
    record_mark(True).save("VideoTalk/Intercom/Missed.png")
    record_mark(False).save("VideoTalk/Intercom/Received.png")
    skin.strip(18, lambda c, col: handset(c, col, 2, 2, 14), skin.STATE_COLORS).save("VideoTalk/Intercom/RecordCall.png")
