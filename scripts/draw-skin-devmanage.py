#!/usr/bin/env python3
"""Draws the device manager images of the dark skin (resources/Skin/theme1/devmanage) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-devmanage.py
"""

import math

from skinmodule import skin

Canvas, rect, rrect, circle, ring, line, poly, union, minus = (skin.Canvas, skin.rect, skin.rrect, skin.circle,
                                                              skin.ring, skin.line, skin.poly, skin.union,
                                                              skin.minus)
# Button states: 0 normal, 1 hover, 2 pressed, 3 disabled.
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
GREEN = (46, 204, 113, 255)
GREY = (110, 116, 124, 255)
AMBER = (255, 176, 32, 255)


def g_search(c, col):
    c.paint(ring(7.5, 7.5, 5.2, 1.8), col)
    c.paint(line(11.3, 11.3, 15.5, 15.5, 2.4), col)


def g_add(c, col):
    c.paint(union(rect(8, 3, 10, 15), rect(3, 8, 15, 10)), col)


def g_delete(c, col):
    c.paint(rect(3, 4, 15, 5.6), col)
    c.paint(rect(7, 2, 11, 4), col)
    c.paint(minus(rrect(4.5, 6, 13.5, 16, 1.5), union(rect(7.2, 8, 8.2, 14), rect(9.8, 8, 10.8, 14))), col)


def tray(c, col):
    c.paint(union(rect(2.5, 11, 4, 15.5), rect(14, 11, 15.5, 15.5), rect(2.5, 14, 15.5, 15.5)), col)


def g_import(c, col):
    tray(c, col)
    c.paint(rect(8.2, 2, 9.8, 9), col)
    c.paint(poly([(5, 7.5), (13, 7.5), (9, 12)]), col)


def g_export(c, col):
    tray(c, col)
    c.paint(rect(8.2, 6, 9.8, 12.5), col)
    c.paint(poly([(5, 6.5), (13, 6.5), (9, 2)]), col)


def g_modify(c, col):
    c.paint(line(5, 13, 13.2, 4.8, 3.0), col)
    c.paint(poly([(2.6, 15.4), (3.4, 11.8), (6.2, 14.6)]), col)
    c.paint(line(3, 16.2, 15, 16.2, 1.0), col)


def g_link(c, col):
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(line(9 + 4.2 * math.cos(a), 9 + 4.2 * math.sin(a), 9 + 7.2 * math.cos(a),
                          9 + 7.2 * math.sin(a), 2.4))
    c.paint(minus(union(circle(9, 9, 5.6), *teeth), circle(9, 9, 2.4)), col)


def g_login(c, col):
    c.paint(union(rect(10, 2.5, 15.5, 4), rect(14, 2.5, 15.5, 15.5), rect(10, 14, 15.5, 15.5)), col)
    c.paint(rect(2.5, 8.2, 9, 9.8), col)
    c.paint(poly([(8, 5), (8, 13), (12.5, 9)]), col)


def g_logout(c, col):
    c.paint(union(rect(2.5, 2.5, 8, 4), rect(2.5, 2.5, 4, 15.5), rect(2.5, 14, 8, 15.5)), col)
    c.paint(rect(6.5, 8.2, 12, 9.8), col)
    c.paint(poly([(11.5, 5), (11.5, 13), (16, 9)]), col)


def g_channel(c, col):
    c.paint(union(line(7, 2.5, 5.5, 15.5, 1.6), line(12.5, 2.5, 11, 15.5, 1.6),
                  rect(3, 6, 15.5, 7.6), rect(2.5, 10.4, 15, 12)), col)


def g_refresh(c, col):
    c.paint(minus(ring(9, 9, 5.6, 1.8), poly([(9, 9), (17, 1), (17, 9)])), col)
    c.paint(poly([(10.5, 1.5), (16, 4.2), (11, 7.8)]), col)


def g_edit_ip(c, col):
    # A network node with a pen: change a device's address.
    c.paint(union(rrect(2, 2.5, 10, 8.5, 1.2), rect(5.2, 8.5, 6.8, 11), rect(2, 11, 10, 12.6)), col)
    c.paint(line(8.5, 15.5, 15, 9, 2.4), col)
    c.paint(poly([(6.8, 17), (7.4, 14.2), (9.6, 16.4)]), col)


def draw_strips():
    for name, glyph in [("Search.png", g_search), ("add.png", g_add), ("delete.png", g_delete),
                        ("import.png", g_import), ("export.png", g_export), ("modify.png", g_modify),
                        ("LinkToDevCfg.png", g_link), ("Login.png", g_login), ("Logout.png", g_logout),
                        ("chnl_define.png", g_channel), ("Refresh.png", g_refresh),
                        ("edit_IP.png", g_edit_ip), ("ADD.png", g_add)]:
        skin.strip(18, glyph, STATES).save("devmanage/" + name)


def draw_online_state():
    c = Canvas(24, 12)
    c.paint(circle(6, 6, 4.5), GREEN)
    c.paint(circle(6, 6, 1.8), (210, 255, 225, 160))
    c.paint(ring(18, 6, 4.5, 1.6), GREY)
    c.paint(circle(18, 6, 2), GREY)
    c.save("devmanage/OnlineState.png")


def draw_warning(path):
    c = Canvas(16, 16)
    c.paint(poly([(8, 1), (15.5, 14.8), (0.5, 14.8)]), AMBER)
    c.paint(rect(7.2, 5, 8.8, 10.6), skin.BG)
    c.paint(circle(8, 12.6, 1.0), skin.BG)
    c.save(path)


def draw_ok(path):
    c = Canvas(16, 16)
    c.paint(circle(8, 8, 7), GREEN)
    c.paint(union(line(4.4, 8.4, 7, 11, 1.8), line(7, 11, 11.8, 5.4, 1.8)), skin.BG)
    c.save(path)


if __name__ == "__main__":
    draw_strips()
    draw_online_state()
    draw_warning("devmanage/MentionIconWarn.png")
    draw_ok("devmanage/MentionIconOK.png")
