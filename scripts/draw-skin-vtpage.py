#!/usr/bin/env python3
"""Draws the pictures of the intercom page itself (resources/Skin/theme1/VideoTalk/Intercom/): the address
table's room marks (Online.png, Offline.png, 16 x 16) and call button strip (ListCall.png, 72 x 18, four
states), the title marks of the address book and the call records (Contact.png, Record.png, 16 x 16), the
card and list switches (View*.png, List*.png, 18 x 18: normal, under the pointer, checked), the register
marks (Register.png, UnRegister.png, 16 x 16), the tree's hide and show tabs (TreeHide*.png, TreeShow*.png,
13 x 94), the dial plate's clear button (ClearFilter*.png, 33 x 24), its delete key (DialDelete.png,
28 x 20) and its call button (DialCall*.png,
299 x 50), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-vtpage.py
"""

from skinmodule import handset, skin

rect, rrect, circle, polyline, poly = skin.rect, skin.rrect, skin.circle, skin.polyline, skin.poly

GREEN = (46, 178, 96, 255)


def person(c, col):
    c.paint(circle(8, 5.5, 3.2), col)
    c.paint(rrect(2.5, 10, 13.5, 15, 3), col)


def room_mark(online):
    c = skin.Canvas(16, 16)
    person(c, skin.ACCENT if online else skin.DISABLED)
    if online:
        c.paint(circle(13, 13, 3), skin.BG)
        c.paint(circle(13, 13, 2.2), GREEN)
    return c


def contact_mark():
    c = skin.Canvas(16, 16)
    c.paint(rrect(2, 1, 14, 15, 1.5), skin.ACCENT)
    c.paint(rect(4, 3, 12, 13), skin.BG)
    person(_Scaled(c, 4, 3, 8 / 16), skin.ACCENT)
    return c


class _Scaled:
    """Paints a 16 x 16 glyph into a smaller square of a canvas."""
    def __init__(self, canvas, x0, y0, f):
        self.canvas, self.x0, self.y0, self.f = canvas, x0, y0, f

    def paint(self, shape, col):
        def inside(x, y):
            return shape((x - self.x0) / self.f, (y - self.y0) / self.f)
        self.canvas.paint(inside, col)


def record_mark():
    c = skin.Canvas(16, 16)
    c.paint(skin.ring(8, 8, 6.5, 1.6), skin.ACCENT)
    c.paint(polyline([(8, 4), (8, 8.5), (11, 10)], 1.5), skin.ACCENT)
    return c


def cards_glyph(c, col):
    for x in (2, 10):
        for y in (2, 10):
            c.paint(rrect(x, y, x + 6, y + 6, 1), col)


def list_glyph(c, col):
    for y in (3, 8, 13):
        c.paint(rect(2, y - 1, 4, y + 1), col)
        c.paint(rect(6, y - 1, 16, y + 1), col)


def register_mark(registered):
    c = skin.Canvas(16, 16)
    c.paint(circle(8, 8, 7), GREEN if registered else skin.DISABLED)
    if registered:
        c.paint(polyline([(4.5, 8.5), (7, 11), (11.5, 5.5)], 1.8), skin.WHITE)
    else:
        c.paint(polyline([(5, 5), (11, 11)], 1.8), skin.WHITE)
        c.paint(polyline([(11, 5), (5, 11)], 1.8), skin.WHITE)
    return c


def tree_tab(face, pointing_left):
    c = skin.Canvas(13, 94)
    c.paint(rrect(0, 0, 13, 94, 3), face)
    tip, back = (4, 9) if pointing_left else (9, 4)
    c.paint(polyline([(back, 41), (tip, 47), (back, 53)], 1.6), skin.TEXT)
    return c


def clear_button(col):
    c = skin.Canvas(33, 24)
    c.paint(circle(16.5, 12, 8), col)
    c.paint(polyline([(13.5, 9), (19.5, 15)], 1.6), skin.BG)
    c.paint(polyline([(19.5, 9), (13.5, 15)], 1.6), skin.BG)
    return c


def dial_delete():
    """The delete key: a key cap pointing left with a cross in it."""
    c = skin.Canvas(28, 20)
    c.paint(poly([(1, 10), (9, 2), (27, 2), (27, 18), (9, 18)]), skin.TEXT)
    c.paint(polyline([(13, 6), (21, 14)], 1.8), skin.BG_TITLE)
    c.paint(polyline([(21, 6), (13, 14)], 1.8), skin.BG_TITLE)
    return c


def dial_call(face):
    c = skin.Canvas(299, 50)
    c.paint(rrect(1, 1, 298, 49, 4), face)
    handset(c, skin.WHITE, 136, 12, 26)
    return c


if __name__ == "__main__":
    room_mark(True).save("VideoTalk/Intercom/Online.png")
    room_mark(False).save("VideoTalk/Intercom/Offline.png")
    skin.strip(18, lambda c, col: handset(c, col, 2, 2, 14), skin.STATE_COLORS).save(
        "VideoTalk/Intercom/ListCall.png")
    contact_mark().save("VideoTalk/Intercom/Contact.png")
    record_mark().save("VideoTalk/Intercom/Record.png")
    for name, glyph in (("View", cards_glyph), ("List", list_glyph)):
        for suffix, col in (("", skin.MUTED), ("_h", skin.TEXT), ("_c", skin.ACCENT)):
            c = skin.Canvas(18, 18)
            glyph(c, col)
            c.save("VideoTalk/Intercom/%s%s.png" % (name, suffix))
    register_mark(True).save("VideoTalk/Intercom/Register.png")
    register_mark(False).save("VideoTalk/Intercom/UnRegister.png")
    for suffix, face in (("", skin.EDGE), ("_h", skin.ACCENT_DARK)):
        tree_tab(face, True).save("VideoTalk/Intercom/TreeHide%s.png" % suffix)
        tree_tab(face, False).save("VideoTalk/Intercom/TreeShow%s.png" % suffix)
    clear_button(skin.MUTED).save("VideoTalk/Intercom/ClearFilter.png")
    clear_button(skin.TEXT).save("VideoTalk/Intercom/ClearFilter_h.png")
    dial_delete().save("VideoTalk/Intercom/DialDelete.png")
    dial_call(GREEN).save("VideoTalk/Intercom/DialCall.png")
    dial_call(skin.shade(GREEN, 1.2)).save("VideoTalk/Intercom/DialCall_h.png")
    dial_call(skin.shade(GREEN, 0.75)).save("VideoTalk/Intercom/DialCall_p.png")
