#!/usr/bin/env python3
"""Draws the PTZ control images of the dark skin (resources/Skin/theme1/real/ptz) with the shapes and palette
of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-ptz.py

PTZ_bg.png is the direction pad (120 x 120: a ring from radius 23 to 58 around a dead centre); PTZ_*.png
the arrow drawn on it, pointing up, one file per state. The 18 x 18 buttons are strips of four cells
(normal, hover, pressed, disabled); PTZ_Position_* and enter_* are the 42 x 42 centre buttons of the pad.
"""

import importlib.util
import os

_spec = importlib.util.spec_from_file_location("skin", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "draw-skin.py"))
skin = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(skin)

Canvas, rect, line, poly, union = skin.Canvas, skin.rect, skin.line, skin.poly, skin.union
circle, ring, minus = skin.circle, skin.ring, skin.minus

DIR = "real/ptz/"
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
STATE_NAMES = ["normal", "hover", "pressed", "disabled"]


def pad():
    c = Canvas(120, 120)
    c.paint(circle(60, 60, 59), skin.BORDER)
    c.paint(circle(60, 60, 58), skin.BG_TITLE)
    c.paint(ring(60, 60, 58, 1.2), skin.EDGE)
    c.paint(circle(60, 60, 23), skin.BG_PANEL)
    c.paint(ring(60, 60, 23, 1.2), skin.EDGE)
    c.save(DIR + "PTZ_bg.png")
    for name, col in (("normal", skin.MUTED), ("hover", skin.TEXT), ("pressed", skin.ACCENT),
                      ("disable", skin.DISABLED)):
        a = Canvas(16, 11)
        a.paint(poly([(8, 0.5), (15.5, 10.5), (0.5, 10.5)]), col)
        a.save(DIR + "PTZ_%s.png" % name)


def centre_button(prefix, glyph):
    for name, col in zip(STATE_NAMES, STATES):
        c = Canvas(42, 42)
        c.paint(circle(21, 21, 20.5), skin.BORDER)
        c.paint(circle(21, 21, 19.5), skin.BG_PANEL)
        c.paint(ring(21, 21, 19.5, 1.4), col)
        glyph(c, col)
        c.save(DIR + "%s_%s.png" % (prefix, name))


def g_position(c, col):
    c.paint(ring(21, 21, 9, 1.6), col)
    c.paint(union(line(21, 8, 21, 15, 1.6), line(21, 27, 21, 34, 1.6), line(8, 21, 15, 21, 1.6),
                  line(27, 21, 34, 21, 1.6)), col)


def g_enter(c, col):
    c.paint(union(line(13, 22, 19, 28, 2.2), line(19, 28, 30, 15, 2.2)), col)


def plus(c, col):
    c.paint(union(line(9, 13, 16, 13, 1.5), line(12.5, 9.5, 12.5, 16.5, 1.5)), col)


def minus_sign(c, col):
    c.paint(line(9, 13, 16, 13, 1.5), col)


def g_zoom(sign):
    def draw(c, col):
        c.paint(ring(7, 7, 5.5, 1.5), col)
        c.paint(line(11, 11, 15, 15, 1.8), col)
        c.paint(union(line(4.5, 7, 9.5, 7, 1.4), *( [line(7, 4.5, 7, 9.5, 1.4)] if sign > 0 else [])), col)
    return draw


def g_focus(sign):
    def draw(c, col):
        c.paint(union(line(2, 2, 6, 2, 1.4), line(2, 2, 2, 6, 1.4), line(12, 12, 12, 8, 1.4),
                      line(12, 12, 8, 12, 1.4)), col)
        (plus if sign > 0 else minus_sign)(c, col)
    return draw


def g_aperture(sign):
    def draw(c, col):
        c.paint(ring(7, 7, 5.5, 1.4), col)
        c.paint(circle(7, 7, 2), col)
        (plus if sign > 0 else minus_sign)(c, col)
    return draw


def g_menu(c, col):
    c.paint(union(rect(3, 4, 15, 5.6), rect(3, 8.2, 15, 9.8), rect(3, 12.4, 15, 14)), col)


def g_menu_back(c, col):
    c.paint(union(line(4, 9, 9, 4, 1.6), line(4, 9, 9, 14, 1.6), line(4, 9, 15, 9, 1.6)), col)


def g_mouse(c, col):
    c.paint(minus(skin.rrect(5, 2, 13, 16, 4), skin.rrect(6.4, 3.4, 11.6, 14.6, 2.6)), col)
    c.paint(line(9, 4, 9, 8, 1.4), col)


def g_up(c, col):
    c.paint(poly([(9, 5), (15, 12), (3, 12)]), col)


def g_down(c, col):
    c.paint(poly([(3, 6), (15, 6), (9, 13)]), col)


def strips():
    items = {"Menu.png": g_menu, "Menu2.png": g_menu_back, "Mouse.png": g_mouse,
             "ZoomInc.png": g_zoom(1), "ZoomDec.png": g_zoom(-1), "FocusInc.png": g_focus(1),
             "FocusDec.png": g_focus(-1), "ApertureInc.png": g_aperture(1), "ApertureDec.png": g_aperture(-1),
             "up.png": g_up, "down.png": g_down}
    for name, glyph in items.items():
        skin.strip(18, glyph, STATES).save(DIR + name)


if __name__ == "__main__":
    pad()
    centre_button("PTZ_Position", g_position)
    centre_button("enter", g_enter)
    strips()
