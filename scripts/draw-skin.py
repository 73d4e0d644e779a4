#!/usr/bin/env python3
"""Draws the images of the client's dark skin (resources/Skin/theme1) from simple shapes.

Pure Python 3, no extra packages: a small anti-aliased rasteriser (4 x 4 supersampling) and a PNG
writer. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Skin", "theme1")
SS = 4  # samples per pixel and axis

# Palette of the theme.
BG = (27, 30, 35, 255)
BG_PANEL = (34, 38, 44, 255)
BG_TITLE = (42, 47, 54, 255)
BORDER = (10, 12, 15, 255)
EDGE = (60, 66, 74, 255)
ACCENT = (0, 176, 255, 255)
ACCENT_DARK = (5, 130, 200, 255)
TEXT = (235, 238, 242, 255)
MUTED = (160, 166, 174, 255)
DISABLED = (88, 93, 100, 255)
RED = (226, 54, 54, 255)
WHITE = (255, 255, 255, 255)


# --- canvas -----------------------------------------------------------------------------------------
class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def paint(self, shape, color, box=None):
        """Composites color (an rgba tuple or a function (x, y) -> rgba) over every pixel, weighted by
        the share of the pixel's samples inside shape(x, y)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        step = 1.0 / SS
        offs = [(i + 0.5) * step for i in range(SS)]
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for oy in offs:
                    for ox in offs:
                        if shape(px + ox, py + oy):
                            hits += 1
                if not hits:
                    continue
                cov = hits / (SS * SS)
                c = color(px + 0.5, py + 0.5) if callable(color) else color
                self.blend(px, py, c, cov)

    def blend(self, x, y, c, cov):
        d = self.px[y * self.w + x]
        sa = c[3] / 255.0 * cov
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        for i in range(3):
            d[i] = (c[i] * sa + d[i] * da * (1 - sa)) / oa
        d[3] = oa * 255

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.px[(y + oy) * self.w + x + ox] = list(other.px[y * other.w + x])

    def save(self, rel):
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(max(0, min(255, int(round(v)))) for v in self.px[y * self.w + x])

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# --- shapes (functions of a sample point) -------------------------------------------------------------
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def line(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    hw = w / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= hw * hw
    return inside


def polyline(points, w):
    parts = [line(*points[i], *points[i + 1], w) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def poly(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def vgrad(y0, c0, y1, c1):
    def color(x, y):
        t = max(0.0, min(1.0, (y - y0) / float(y1 - y0)))
        return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))
    return color


def shade(c, f):
    return (min(255, c[0] * f), min(255, c[1] * f), min(255, c[2] * f), c[3])


# --- window and panel backgrounds ------------------------------------------------------------------------
def framed_panel(w, h, title_band=0, radius=4):
    c = Canvas(w, h)
    c.paint(rrect(0, 0, w, h, radius), BORDER)
    c.paint(rrect(1, 1, w - 1, h - 1, radius - 1), EDGE)
    c.paint(rrect(2, 2, w - 2, h - 2, radius - 2), BG)
    if title_band:
        c.paint(rect(2, 2, w - 2, title_band), vgrad(2, BG_TITLE, title_band, BG_PANEL))
        c.paint(rect(2, title_band, w - 2, title_band + 1), EDGE)
    return c


# Stroke letters of the product mark, in an 8 x 14 box.
LETTERS = {
    "K": [[(0, 0), (0, 14)], [(8, 0), (0, 8)], [(2.6, 5.6), (8, 14)]],
    "O": None,
    "R": [[(0, 14), (0, 0), (5.5, 0), (8, 2.2), (8, 4.8), (5.5, 7), (0, 7)], [(4, 7), (8, 14)]],
    "V": [[(0, 0), (4, 14), (8, 0)]],
    "A": [[(0, 14), (4, 0), (8, 14)], [(1.8, 9), (6.2, 9)]],
    "N": [[(0, 14), (0, 0), (8, 14), (8, 0)]],
    "E": [[(8, 0), (0, 0), (0, 14), (8, 14)], [(0, 7), (6.5, 7)]],
}


def draw_logo(c, x0, y0):
    """The product mark inside the 126 x 45 box at (x0, y0): a lens and the name."""
    cx, cy = x0 + 19, y0 + 22.5
    c.paint(ring(cx, cy, 14, 2.6), ACCENT)
    c.paint(circle(cx, cy, 7.5), ACCENT_DARK)
    c.paint(circle(cx, cy, 4.2), (12, 16, 22, 255))
    c.paint(circle(cx - 2.3, cy - 2.3, 1.6), (255, 255, 255, 220))
    x = x0 + 40
    top = y0 + 15.5
    for ch in "KORVANE":
        if ch == "O":
            c.paint(minus(rrect(x, top, x + 9, top + 14, 4.5), rrect(x + 1.8, top + 1.8, x + 7.2, top + 12.2, 2.7)), TEXT)
            x += 9 + 3.4
            continue
        shape = union(*[polyline([(x + px, top + py) for px, py in stroke], 1.8) for stroke in LETTERS[ch]])
        c.paint(shape, TEXT, (x - 2, top - 2, x + 10, top + 16))
        x += 8 + 3.4


def draw_backgrounds():
    framed_panel(64, 64).save("main/maindlg.png")
    framed_panel(96, 96, title_band=30).save("vudeve/background.png")
    # The title bar: stretched from its middle column, so the product mark on its left stays as drawn; the
    # about box shows the part x 20, y 5, 126 x 45 of it.
    bar = Canvas(400, 50)
    bar.paint(rect(0, 0, 400, 50), vgrad(0, (44, 49, 56, 255), 50, (30, 34, 39, 255)))
    draw_logo(bar, 20, 5)
    bar.save("main/toolbar.png")
    menu = Canvas(138, 100)
    menu.paint(rrect(0, 0, 138, 100, 5), (12, 14, 17, 235))
    menu.paint(rrect(1, 1, 137, 99, 4), (58, 64, 72, 255))
    menu.paint(rrect(2, 2, 136, 98, 3), vgrad(2, (44, 49, 56, 250), 98, (33, 37, 42, 250)))
    menu.save("menu/menu_background.png")
    # Behind the fisheye mount and view buttons inside the window menus.
    fish = Canvas(166, 166)
    fish.paint(rect(0, 0, 166, 166), vgrad(0, (44, 49, 56, 250), 166, (33, 37, 42, 250)))
    fish.save("menu/menu-fisheyebtn.png")


# --- small state strips ----------------------------------------------------------------------------------
STATE_COLORS = [MUTED, TEXT, ACCENT, DISABLED]


def strip(size, glyph, colors, extra=None):
    """One horizontal strip: the glyph drawn once per state colour, each in its own size x size cell."""
    n = len(colors) + (1 if extra else 0)
    c = Canvas(size * n, size)
    for i, col in enumerate(colors):
        cell = Canvas(size, size)
        glyph(cell, col)
        c.blit(cell, i * size, 0)
    if extra:
        cell = Canvas(size, size)
        extra(cell)
        c.blit(cell, len(colors) * size, 0)
    return c


def g_min(c, col):
    c.paint(rect(2.5, 10, 11.5, 11.6), col)


def g_max(c, col):
    c.paint(minus(rect(2, 2, 12, 12), rect(3.5, 4.5, 10.5, 10.5)), col)


def g_restore(c, col):
    c.paint(minus(rect(4.5, 1.5, 12.5, 9.5), rect(6, 3, 11, 8)), col)
    c.paint(minus(rect(1.5, 4.5, 9.5, 12.5), rect(3, 6.5, 8, 11)), col)
    c.paint(rect(3, 6.5, 8, 11), (0, 0, 0, 0))


def g_close(c, col):
    c.paint(union(line(3, 3, 11, 11, 1.7), line(11, 3, 3, 11, 1.7)), col)


def g_user(c, col):
    c.paint(circle(7, 4.6, 2.8), col)
    c.paint(minus(rrect(2, 8.5, 12, 15, 4), rect(0, 13, 14, 14)), col)


def g_settings(c, col):
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(line(7 + 3.2 * math.cos(a), 7 + 3.2 * math.sin(a), 7 + 5.8 * math.cos(a),
                          7 + 5.8 * math.sin(a), 2.2))
    c.paint(minus(union(circle(7, 7, 4.6), *teeth), circle(7, 7, 2)), col)


def g_status(c, col):
    c.paint(rect(2, 8, 4.2, 12.5), col)
    c.paint(rect(6, 5, 8.2, 12.5), col)
    c.paint(rect(10, 2, 12.2, 12.5), col)


def g_lock(c, col):
    c.paint(minus(rrect(3.5, 1.5, 10.5, 9, 3.5), rrect(5, 3, 9, 10, 2)), col)
    c.paint(minus(rrect(2, 6.5, 12, 13, 1.5), rect(6.3, 8.5, 7.7, 11)), col)


def g_switch(c, col):
    c.paint(circle(5, 4.5, 2.4), col)
    c.paint(minus(rrect(1, 8, 9, 13.5, 3.5), rect(0, 12.5, 14, 14)), col)
    c.paint(union(line(9, 4, 13, 4, 1.3), line(13, 4, 11.3, 2.3, 1.3), line(13, 4, 11.3, 5.7, 1.3),
                  line(13, 8, 9, 8, 1.3), line(9, 8, 10.7, 6.3, 1.3), line(9, 8, 10.7, 9.7, 1.3)), col)


def g_document(c, col):
    c.paint(minus(poly([(2.5, 1), (9, 1), (12, 4), (12, 13), (2.5, 13)]),
                  poly([(4, 2.5), (8.3, 2.5), (10.5, 4.7), (10.5, 11.5), (4, 11.5)])), col)
    c.paint(union(rect(5.2, 6, 9.5, 7), rect(5.2, 8.5, 9.5, 9.5)), col)


def g_about(c, col):
    c.paint(ring(7, 7, 6, 1.3), col)
    c.paint(union(circle(7, 4.2, 0.9), rect(6.3, 6, 7.7, 10.5)), col)


def status_alert(c):
    g_status(c, (255, 120, 60, 255))


def draw_title_buttons():
    strip(14, g_min, STATE_COLORS).save("homepage/toolbar_min.png")
    strip(14, g_max, STATE_COLORS).save("homepage/toolbar_max.png")
    strip(14, g_restore, STATE_COLORS).save("homepage/toolbar_normal.png")
    strip(14, g_close, [MUTED, (255, 96, 96, 255), RED, DISABLED]).save("homepage/toolbar_close.png")
    strip(14, g_user, STATE_COLORS).save("homepage/toolbar_User.png")
    strip(14, g_settings, STATE_COLORS).save("homepage/toolbar_settings.png")
    strip(14, g_status, STATE_COLORS, extra=status_alert).save("homepage/toolbar_systemstatus.png")
    strip(14, g_lock, STATE_COLORS).save("homepage/toolbar_lock.png")
    strip(14, g_switch, STATE_COLORS).save("homepage/toolbar_switchuser.png")
    strip(14, g_document, STATE_COLORS).save("homepage/bar_Document.png")
    strip(14, g_about, STATE_COLORS).save("homepage/bar_about.png")

    for name, col, bg in (("normal", MUTED, None), ("hover", WHITE, (255, 255, 255, 28)),
                          ("pressed", ACCENT, (0, 176, 255, 40))):
        add = Canvas(24, 24)
        if bg:
            add.paint(rrect(1, 1, 23, 23, 4), bg)
        add.paint(union(rect(11.1, 6, 12.9, 18), rect(6, 11.1, 18, 12.9)), col)
        add.save("homepage/add_%s.png" % name)
        arrow = Canvas(24, 24)
        if bg:
            arrow.paint(rrect(1, 1, 23, 23, 4), bg)
        arrow.paint(union(polyline([(6, 8), (12, 13), (18, 8)], 1.8),
                          polyline([(6, 12), (12, 17), (18, 12)], 1.8)), col)
        arrow.save("homepage/arrow_%s.png" % name)

    for name, col, bg in (("normal", (150, 156, 164, 255), None), ("hover", WHITE, RED)):
        cl = Canvas(12, 12)
        if bg:
            cl.paint(circle(6, 6, 6), bg)
        cl.paint(union(line(3.5, 3.5, 8.5, 8.5, 1.4), line(8.5, 3.5, 3.5, 8.5, 1.4)), col)
        cl.save("homepage/close_%s.png" % name)


# --- alarm counters ----------------------------------------------------------------------------------------
def bell(c, cx, top, size, col):
    s = size / 10.0
    body = poly([(cx - 3.2 * s, top + 7 * s), (cx - 3 * s, top + 3.4 * s), (cx - 1.8 * s, top + 1.4 * s),
                 (cx, top + 0.9 * s), (cx + 1.8 * s, top + 1.4 * s), (cx + 3 * s, top + 3.4 * s),
                 (cx + 3.2 * s, top + 7 * s), (cx + 4.2 * s, top + 8.2 * s), (cx - 4.2 * s, top + 8.2 * s)])
    c.paint(union(body, circle(cx, top + 9 * s, 1.1 * s), circle(cx, top + 0.7 * s, 0.6 * s)), col)


def draw_alarm_images():
    warn = Canvas(38, 22)
    warn.paint(rrect(0, 1, 38, 21, 10), (196, 36, 36, 255))
    warn.paint(rrect(1, 2, 37, 20, 9), vgrad(2, (238, 70, 64, 255), 20, (190, 30, 32, 255)))
    warn.save("homepage/alarm_warning.png")

    widget = Canvas(74, 64)
    widget.paint(rrect(0, 0, 74, 64, 8), (8, 10, 12, 220))
    widget.paint(rrect(1, 1, 73, 63, 7), (70, 76, 86, 255))
    widget.paint(rrect(2, 2, 72, 62, 6), vgrad(2, (48, 53, 61, 245), 62, (30, 34, 39, 245)))
    bell(widget, 37, 6, 20, (255, 190, 60, 255))
    widget.paint(rrect(18, 30, 56, 51, 10), (210, 40, 40, 255))
    widget.save("homepage/alarm_widget.png")

    for name, muted in (("alarm_sound_on", False), ("alarm_sound_off", True)):
        for state, col in (("", MUTED), ("_hover", WHITE)):
            s = Canvas(24, 22)
            s.paint(poly([(5, 8.5), (8.5, 8.5), (13, 4.5), (13, 17.5), (8.5, 13.5), (5, 13.5)]), col)
            if muted:
                s.paint(union(line(15.5, 8.5, 19.5, 13.5, 1.5), line(19.5, 8.5, 15.5, 13.5, 1.5)), RED)
            else:
                s.paint(union(minus(ring(13, 11, 4.5, 1.4), rect(0, 0, 14.5, 22)),
                              minus(ring(13, 11, 7.5, 1.4), rect(0, 0, 15, 22))), col)
            s.save("homepage/%s%s.png" % (name, state))


# --- home page tiles ----------------------------------------------------------------------------------------
def tile(glyph, top, bottom):
    c = Canvas(62, 62)
    c.paint(rrect(1, 1, 61, 61, 12), vgrad(1, top, 61, bottom))
    c.paint(minus(rrect(1, 1, 61, 61, 12), rrect(2, 2, 60, 60, 11)), (255, 255, 255, 40))
    glyph(c)
    return c


W = (255, 255, 255, 245)
W2 = (255, 255, 255, 150)


def t_real(c):
    c.paint(rrect(12, 20, 38, 42, 4), W)
    c.paint(poly([(39, 27), (50, 21), (50, 41), (39, 35)]), W)
    c.paint(circle(19, 27, 2.5), (0, 0, 0, 60))


def t_acs(c):
    c.paint(minus(rrect(17, 12, 45, 52, 3), rrect(21, 16, 41, 52, 1)), W)
    c.paint(poly([(21, 16), (38, 20), (38, 52), (21, 52)]), W2)
    c.paint(circle(34, 35, 2), W)


def t_vdp(c):
    c.paint(minus(rrect(19, 10, 43, 52, 5), rrect(22, 14, 40, 30, 2)), W)
    c.paint(circle(31, 22, 4), W)
    c.paint(union(circle(25, 38, 2), circle(31, 38, 2), circle(37, 38, 2), circle(25, 45, 2),
                  circle(31, 45, 2), circle(37, 45, 2)), (0, 0, 0, 80))


def t_tvwall(c):
    for x in (12, 32):
        for y in (14, 30):
            c.paint(rrect(x, y, x + 18, y + 13, 2), W)
    c.paint(rect(26, 46, 36, 49), W2)


def t_alarm(c):
    bell(c, 31, 11, 40, W)


def t_alarmhost(c):
    c.paint(minus(poly([(31, 10), (49, 17), (47, 36), (31, 52), (15, 36), (13, 17)]),
                  poly([(31, 15), (44, 20), (43, 34), (31, 47), (19, 34), (18, 20)])), W)
    c.paint(union(rect(29.5, 20, 32.5, 33), circle(31, 38.5, 2)), W)


def t_att(c):
    c.paint(ring(31, 31, 19, 3.5), W)
    c.paint(union(line(31, 31, 31, 19, 3), line(31, 31, 40, 36, 3)), W)


def t_target(c):
    c.paint(union(ring(31, 31, 18, 3), ring(31, 31, 9, 3), circle(31, 31, 3)), W)
    c.paint(union(rect(29.5, 8, 32.5, 16), rect(29.5, 46, 32.5, 54), rect(8, 29.5, 16, 32.5),
                  rect(46, 29.5, 54, 32.5)), W)


def t_face(c):
    corners = []
    for (x, y, dx, dy) in ((12, 12, 1, 1), (50, 12, -1, 1), (12, 50, 1, -1), (50, 50, -1, -1)):
        corners += [line(x, y, x + 8 * dx, y, 3), line(x, y, x, y + 8 * dy, 3)]
    c.paint(union(*corners), W)
    c.paint(minus(circle(31, 31, 12), circle(31, 31, 9)), W)
    c.paint(union(circle(27, 29, 1.6), circle(35, 29, 1.6), line(27, 35, 35, 35, 2)), W)


def t_iot(c):
    c.paint(union(circle(31, 31, 5), ring(31, 31, 18, 3)), W)
    for a in range(0, 360, 60):
        r = math.radians(a)
        c.paint(union(line(31, 31, 31 + 18 * math.cos(r), 31 + 18 * math.sin(r), 2.5),
                      circle(31 + 18 * math.cos(r), 31 + 18 * math.sin(r), 4)), W)


def t_playback(c):
    c.paint(minus(ring(31, 31, 19, 3.5), poly([(12, 10), (31, 31), (8, 31)])), W)
    c.paint(poly([(10, 20), (18, 27), (8, 30)]), W)
    c.paint(poly([(27, 22), (40, 31), (27, 40)]), W)


def t_person(c):
    c.paint(union(circle(24, 21, 6), circle(40, 23, 5)), W)
    c.paint(minus(rrect(13, 30, 35, 52, 10), rect(0, 46, 62, 62)), W)
    c.paint(minus(rrect(32, 31, 49, 50, 8), rect(0, 46, 62, 62)), W2)


def t_hot(c):
    for i, col in enumerate([(255, 255, 255, 90), (255, 255, 255, 160), W]):
        c.paint(circle(31, 31, 19 - i * 6), col)


def t_log(c):
    c.paint(minus(rrect(15, 10, 47, 52, 3), rrect(18, 13, 44, 49, 2)), W)
    c.paint(union(rect(22, 20, 40, 23), rect(22, 28, 40, 31), rect(22, 36, 34, 39)), W)


def t_thm(c):
    c.paint(minus(rrect(26, 9, 36, 41, 5), rrect(29, 12, 33, 41, 2)), W)
    c.paint(union(circle(31, 44, 8), rect(29.5, 22, 32.5, 44)), W)
    c.paint(union(rect(39, 15, 46, 17), rect(39, 22, 44, 24), rect(39, 29, 46, 31)), W2)


def t_devmgr(c):
    for y in (14, 27, 40):
        c.paint(rrect(12, y, 50, y + 10, 2), W)
        c.paint(circle(18, y + 5, 1.8), (0, 0, 0, 90))
        c.paint(rect(36, y + 4, 45, y + 6), (0, 0, 0, 70))


def t_devcfg(c):
    c.paint(rrect(10, 13, 42, 37, 3), W)
    c.paint(rect(22, 37, 30, 45), W)
    c.paint(rect(16, 45, 36, 48), W)
    g = Canvas(62, 62)
    teeth = [line(44 + 6 * math.cos(k * math.pi / 4), 42 + 6 * math.sin(k * math.pi / 4),
                  44 + 11 * math.cos(k * math.pi / 4), 42 + 11 * math.sin(k * math.pi / 4), 4)
             for k in range(8)]
    c.paint(minus(union(circle(44, 42, 8.5), *teeth), circle(44, 42, 3.5)), W)
    del g


def t_alarmcfg(c):
    bell(c, 26, 12, 32, W)
    c.paint(union(rect(36, 36, 52, 39), rect(36, 44, 52, 47), circle(41, 37.5, 3), circle(47, 45.5, 3)), W)


def t_tour(c):
    c.paint(minus(rrect(12, 14, 50, 50, 4), rrect(15, 22, 47, 47, 2)), W)
    c.paint(union(rect(19, 9, 22, 18), rect(40, 9, 43, 18)), W)
    c.paint(poly([(26, 27), (38, 34.5), (26, 42)]), W)


def t_vaultor(c):
    c.paint(rrect(14, 12, 48, 50, 5), W)
    c.paint(union(rect(18, 24, 44, 26), rect(18, 37, 44, 39)), (0, 0, 0, 70))
    c.paint(union(circle(40, 18, 2), circle(40, 31, 2), circle(40, 44, 2)), (0, 200, 120, 255))


def t_user(c):
    c.paint(circle(31, 22, 8), W)
    c.paint(minus(rrect(15, 33, 47, 58, 14), rect(0, 50, 62, 62)), W)


TILES = [
    ("real.png", t_real, (0, 150, 240)), ("ACS.png", t_acs, (0, 168, 150)),
    ("VDP.png", t_vdp, (38, 166, 90)), ("tvwall.png", t_tvwall, (92, 110, 220)),
    ("alarm.png", t_alarm, (222, 70, 60)), ("alarmhost.png", t_alarmhost, (210, 100, 40)),
    ("ATT.png", t_att, (60, 140, 200)), ("targetdetect.png", t_target, (150, 80, 210)),
    ("recognition.png", t_face, (120, 90, 220)), ("IOTReport.png", t_iot, (0, 160, 190)),
    ("playback.png", t_playback, (0, 130, 230)), ("personcount.png", t_person, (40, 170, 120)),
    ("hotimage.png", t_hot, (230, 110, 40)), ("log.png", t_log, (90, 120, 160)),
    ("THMReport.png", t_thm, (220, 80, 90)), ("devicemgr.png", t_devmgr, (30, 140, 210)),
    ("devicecfg.png", t_devcfg, (60, 110, 200)), ("alarmcfg.png", t_alarmcfg, (200, 80, 70)),
    ("tour.png", t_tour, (40, 150, 150)), ("vaultor.png", t_vaultor, (70, 100, 130)),
    ("user.png", t_user, (100, 110, 210)),
]


def draw_tiles():
    for name, glyph, base in TILES:
        top = (min(255, base[0] * 1.15 + 20), min(255, base[1] * 1.15 + 20), min(255, base[2] * 1.15 + 20), 255)
        bottom = (base[0] * 0.75, base[1] * 0.75, base[2] * 0.75, 255)
        tile(glyph, top, bottom).save("homepage/" + name)


# --- split popup, dialogs ------------------------------------------------------------------------------------
def heart(cx, cy, r):
    def inside(x, y):
        u = (x - cx) / r
        v = -(y - cy) / r + 0.25
        return (u * u + v * v - 1) ** 3 - u * u * v * v * v <= 0
    return inside


def draw_split_images():
    # Favourite marks: four 14 x 14 frames (normal, hover, pressed, disabled).
    liked = [(255, 176, 40, 255), (255, 205, 90, 255), (230, 140, 20, 255), DISABLED]
    c = Canvas(56, 14)
    for i, col in enumerate(liked):
        cell = Canvas(14, 14)
        cell.paint(circle(7, 7, 6.5), (20, 22, 26, 200))
        cell.paint(heart(7, 7.3, 4.6), col)
        c.blit(cell, i * 14, 0)
    c.save("vudeve/like_y.png")
    c = Canvas(56, 14)
    for i, col in enumerate([MUTED, WHITE, ACCENT, DISABLED]):
        cell = Canvas(14, 14)
        cell.paint(circle(7, 7, 6.5), (20, 22, 26, 200))
        cell.paint(minus(heart(7, 7.3, 4.6), heart(7, 7.0, 3.0)), col)
        c.blit(cell, i * 14, 0)
    c.save("vudeve/like_n.png")

    # The edit button of the split popup: a pencil over a small grid, 21 x 17 per state.
    c = Canvas(84, 17)
    for i, col in enumerate(STATE_COLORS):
        cell = Canvas(21, 17)
        cell.paint(minus(rect(2, 3, 13, 14), union(rect(3.2, 4.2, 7, 8), rect(8.2, 4.2, 11.8, 8),
                                                   rect(3.2, 9.2, 7, 12.8), rect(8.2, 9.2, 11.8, 12.8))), col)
        cell.paint(line(11, 13, 18.5, 5.5, 2.2), col)
        cell.paint(poly([(9.3, 15.2), (10, 12.3), (12.2, 14.5)]), col)
        c.blit(cell, i * 21, 0)
    c.save("real/edit.png")

    # Close button of the skinned dialogs: normal, hover and pressed images.
    for name, col, bg in (("normal", (176, 182, 190, 255), None), ("hover", WHITE, (226, 54, 54, 255)),
                          ("pressed", WHITE, (170, 30, 30, 255))):
        cl = Canvas(24, 24)
        if bg:
            cl.paint(rrect(1, 1, 23, 23, 3), bg)
        cl.paint(union(line(7.5, 7.5, 16.5, 16.5, 1.6), line(16.5, 7.5, 7.5, 16.5, 1.6)), col)
        cl.save("vudeve/dlg_close_%s.png" % name)
        mn = Canvas(24, 24)
        if bg:
            mn.paint(rrect(1, 1, 23, 23, 3), (255, 255, 255, 40) if name == "hover" else (0, 176, 255, 60))
        mn.paint(rect(7, 15, 17, 16.6), col)
        mn.save("vudeve/dlg_min_%s.png" % name)

    # Warning icon of the confirmation tips.
    warn = Canvas(48, 48)
    warn.paint(poly([(24, 4), (45, 42), (3, 42)]), (250, 180, 40, 255))
    warn.paint(poly([(24, 9), (40.5, 39), (7.5, 39)]), (255, 200, 70, 255))
    warn.paint(union(rrect(22, 16, 26, 31, 2), circle(24, 35, 2.2)), (40, 30, 10, 255))
    warn.save("vudeve/MentionIconWarn.png")


def write_gif(rel, frames, w, h, palette, delay_cs):
    """An animated GIF: frames are lists of palette indexes. LZW with a clear code before every 254 symbols
    keeps the code size fixed at 9 bits, which every reader accepts."""
    def lzw(pixels):
        clear, end = 256, 257
        codes = []
        for i, p in enumerate(pixels):
            if i % 254 == 0:
                codes.append(clear)
            codes.append(p)
        codes.append(end)
        out, acc, nbits = bytearray(), 0, 0
        for code in codes:
            acc |= code << nbits
            nbits += 9
            while nbits >= 8:
                out.append(acc & 0xFF)
                acc >>= 8
                nbits -= 8
        if nbits:
            out.append(acc & 0xFF)
        blocks = bytearray()
        for i in range(0, len(out), 255):
            chunk = out[i:i + 255]
            blocks.append(len(chunk))
            blocks.extend(chunk)
        return bytes([8]) + bytes(blocks) + b"\x00"

    pal = bytearray()
    for i in range(256):
        pal.extend(palette[i] if i < len(palette) else (0, 0, 0))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + pal
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in frames:
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + lzw(frame)
    data += b"\x3B"
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(data))


def draw_loading():
    # A ring of eight dots whose brightness turns round, on a transparent ground (index 0).
    size, levels = 48, 8
    palette = [(0, 0, 0)]
    for k in range(1, 33):
        t = k / 32.0
        palette.append((int(27 + (0 - 27) * t), int(30 + (176 - 30) * t), int(35 + (255 - 35) * t)))
    frames = []
    for f in range(levels):
        c = Canvas(size, size)
        for k in range(levels):
            a = 2 * math.pi * k / levels - math.pi / 2
            strength = ((k - f) % levels) / (levels - 1.0)
            col = (255, 255, 255, int(60 + 195 * strength))
            c.paint(circle(24 + 15 * math.cos(a), 24 + 15 * math.sin(a), 3.6), col)
        pixels = []
        for px in c.px:
            alpha = px[3] / 255.0
            pixels.append(0 if alpha < 0.2 else max(1, min(32, int(round(alpha * 32)))))
        frames.append(pixels)
    write_gif("vudeve/loading.gif", frames, size, size, palette, 10)

    # The fingerprint scan: ridges and a scanning line that moves down and up again.
    size = 64
    frames = []
    for f in range(10):
        c = Canvas(size, size)
        ridges = union(*[minus(ring(32, 36, r, 1.5), rect(0, 50, 64, 64)) for r in (5, 10, 15, 20, 25)])
        c.paint(ridges, (255, 255, 255, 110))
        y = 12 + 40 * (f if f < 5 else 10 - f) / 5.0
        c.paint(rect(6, y - 1.2, 58, y + 1.2), (255, 255, 255, 255))
        c.paint(minus(ridges, union(rect(0, 0, 64, y - 9), rect(0, y + 1, 64, 64))), (255, 255, 255, 255))
        pixels = []
        for px in c.px:
            alpha = px[3] / 255.0
            pixels.append(0 if alpha < 0.2 else max(1, min(32, int(round(alpha * 32)))))
        frames.append(pixels)
    write_gif("ACS/fingerScan.gif", frames, size, size, palette, 12)

# --- paging bar, combo boxes, push buttons -------------------------------------------------------------------
def draw_controls():
    fills = [(47, 52, 60, 255), (58, 65, 75, 255), (11, 109, 220, 255), (36, 40, 46, 255), (0, 150, 235, 255)]
    borders = [(70, 77, 87, 255), (0, 176, 255, 255), (0, 176, 255, 255), (52, 57, 64, 255), (0, 176, 255, 255)]

    button = Canvas(70 * 5, 24)
    for i in range(5):
        cell = Canvas(70, 24)
        cell.paint(rrect(0, 0, 70, 24, 3), borders[i])
        cell.paint(rrect(1, 1, 69, 23, 2.5), fills[i])
        button.blit(cell, i * 70, 0)
    button.save("vudeve/button.png")

    text = Canvas(40, 20)
    text.paint(rect(0, 0, 40, 20), (70, 77, 87, 255))
    text.paint(rect(1, 1, 40, 19), (21, 24, 28, 255))
    text.save("vudeve/cmb_text.png")
    drop = Canvas(100, 20)
    for i, col in enumerate([MUTED, WHITE, ACCENT, DISABLED, MUTED]):
        cell = Canvas(20, 20)
        cell.paint(rect(0, 0, 20, 20), (70, 77, 87, 255))
        cell.paint(rect(0, 1, 19, 19), (21, 24, 28, 255) if i != 1 else (34, 38, 44, 255))
        cell.paint(poly([(5.5, 8), (14.5, 8), (10, 13)]), col)
        drop.blit(cell, i * 20, 0)
    drop.save("vudeve/cmb_dropdown.png")

    # Previous and next arrows (9 x 12, four states per row) and the page buttons (24 x 24, five states).
    sheet = Canvas(234, 24)
    for i, col in enumerate(STATE_COLORS):
        prev = Canvas(9, 12)
        prev.paint(polyline([(6.5, 2), (2.5, 6), (6.5, 10)], 1.6), col)
        sheet.blit(prev, i * 9, 0)
        nxt = Canvas(9, 12)
        nxt.paint(polyline([(2.5, 2), (6.5, 6), (2.5, 10)], 1.6), col)
        sheet.blit(nxt, i * 9, 12)
    for i in range(5):
        cell = Canvas(24, 24)
        cell.paint(rrect(0, 0, 24, 24, 3), borders[i])
        cell.paint(rrect(1, 1, 23, 23, 2.5), fills[i])
        sheet.blit(cell, 114 + i * 24, 0)
    sheet.save("MonitorTask/addtask.png")

    # Spin box arrows.
    for name, col in (("", MUTED), ("_hover", WHITE)):
        up = Canvas(9, 6)
        up.paint(poly([(0.5, 5.5), (4.5, 0.8), (8.5, 5.5)]), col)
        up.save("vudeve/spin_up%s.png" % name)
        down = Canvas(9, 6)
        down.paint(poly([(0.5, 0.5), (4.5, 5.2), (8.5, 0.5)]), col)
        down.save("vudeve/spin_down%s.png" % name)


# --- check boxes ---------------------------------------------------------------------------------------------
def check_indicator(edge, fill, mark=None, mark_color=None):
    """A 16 x 16 check box: a rounded box, and a tick ("on") or a bar ("partial") when given."""
    c = Canvas(16, 16)
    c.paint(rrect(1, 1, 15, 15, 2.5), edge)
    c.paint(rrect(2, 2, 14, 14, 1.8), fill)
    if mark == "on":
        c.paint(polyline([(4.2, 8.2), (6.9, 10.9), (11.8, 5.2)], 1.9), mark_color)
    elif mark == "partial":
        c.paint(rrect(4.5, 7, 11.5, 9.2, 0.8), mark_color)
    return c


def draw_indicators():
    box = (21, 24, 28, 255)
    dim_box = (30, 33, 38, 255)
    dim_edge = (52, 57, 64, 255)
    # Checked is a filled accent box with a white tick, so it reads at a glance also on a selected row.
    check_indicator((118, 125, 134, 255), box).save("vudeve/check_off.png")
    check_indicator(ACCENT, box).save("vudeve/check_off_hover.png")
    check_indicator(ACCENT, ACCENT, "on", WHITE).save("vudeve/check_on.png")
    check_indicator((120, 212, 255, 255), ACCENT, "on", WHITE).save("vudeve/check_on_hover.png")
    check_indicator(ACCENT, box, "partial", ACCENT).save("vudeve/check_partial.png")
    check_indicator(dim_edge, dim_box).save("vudeve/check_off_disabled.png")
    check_indicator((78, 84, 92, 255), (78, 84, 92, 255), "on", (150, 156, 164, 255)).save(
        "vudeve/check_on_disabled.png")
    check_indicator(dim_edge, dim_box, "partial", (110, 116, 124, 255)).save("vudeve/check_partial_disabled.png")


def main():
    draw_indicators()
    draw_controls()
    draw_split_images()
    draw_loading()
    draw_backgrounds()
    draw_title_buttons()
    draw_alarm_images()
    draw_tiles()


if __name__ == "__main__":
    main()
