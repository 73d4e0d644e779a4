#!/usr/bin/env python3
"""Draws the hot-zone marker, the item close button, the channel item pins, the view-sector handles and the
alarm animation of the map canvases (resources/Skin/theme1/Emap/) with the shapes and palette of
draw-skin.py. Run it once after changing the drawing and commit the PNGs with it:

    python3 scripts/draw-skin-emap.py

hotBlock_normal.png (28 x 34) is drawn with its top-left at (-15, -34) of the marker, so the tip of the pin
is at picture pixel (15, 34); hotBlock_hover.png (30 x 38) at (-16, -38), tip at (16, 38). The close button
pictures are 13 x 13, centred on the button's origin.

The channel item pins (channel1, channel2, alarm, door, DoorOpen) follow the same geometry: "_normal" and
"_disable" are 30 x 34 with the tip at (15, 34) and a round head of diameter 30 at the top, "_hover" is
32 x 38 with the tip at (16, 38). The handles mark_point.png and mark_span.png are 14 x 28, drawn at (-7, -25)
of the handle, so the handle's point on the sector's arc is picture pixel (7, 25). map_alarm.gif is 28 x 28,
drawn at (0, -28) of the pin: beside the head, to the right of the tip.

The map editor's tool strip buttons real/add_area.png and real/edit_map.png are strips of four 18 x 18 cells
(normal, hover, pressed, disabled); the eagle-eye button pictures eagleEye_{close,open}_{n,h,p,d}.png are
20 x 20; the opacity slider handle slide_block.png is 7 x 12.
"""

import math

from skinmodule import skin


def hot_block(w, h, tip_x, top, left, right, shoulder, fill, edge, name):
    """A block pin: a rounded plate whose lower edge narrows to the tip at (tip_x, h), with a stack of two
    sheets on it (a map that leads to further maps)."""
    c = skin.Canvas(w, h)
    outline = [(tip_x, h - 0.2), (left, shoulder), (left, top), (right, top), (right, shoulder)]
    c.paint(skin.poly(outline), edge)
    inset = 1.4
    inner = [(tip_x, h - 0.2 - inset * 2.2), (left + inset, shoulder - inset * 0.4), (left + inset, top + inset),
             (right - inset, top + inset), (right - inset, shoulder - inset * 0.4)]
    c.paint(skin.poly(inner), skin.vgrad(top, skin.shade(fill, 1.25), shoulder, fill))
    mid = (left + right) / 2.0
    span = (right - left) * 0.26
    sheet_top = top + (shoulder - top) * 0.28
    sheet_h = (shoulder - top) * 0.34
    for k, col in ((1, skin.shade(skin.WHITE, 0.7)), (0, skin.WHITE)):
        dy = k * 3.0
        dx = k * 2.5
        c.paint(skin.rrect(mid - span + dx, sheet_top + dy, mid + span + dx, sheet_top + sheet_h + dy, 1.2), col)
    c.paint(skin.line(mid - span * 0.55, sheet_top + sheet_h * 0.45, mid + span * 0.55, sheet_top + sheet_h * 0.45, 1.0),
            fill)
    c.save("Emap/" + name)


def close_button(name, ring_col, fill, cross):
    c = skin.Canvas(13, 13)
    c.paint(skin.circle(6.5, 6.5, 6.3), ring_col)
    c.paint(skin.circle(6.5, 6.5, 5.3), fill)
    c.paint(skin.line(4.0, 4.0, 9.0, 9.0, 1.5), cross)
    c.paint(skin.line(9.0, 4.0, 4.0, 9.0, 1.5), cross)
    c.save("Emap/" + name)


# --- channel item pins ---------------------------------------------------------------------------------------
PIN_STATES = {
    # state: size, head colour top, head colour bottom, glyph colour
    "normal": ((30, 34), skin.shade(skin.ACCENT_DARK, 1.15), skin.shade(skin.ACCENT_DARK, 0.8), skin.WHITE),
    "hover": ((32, 38), skin.shade(skin.ACCENT, 1.1), skin.ACCENT_DARK, skin.WHITE),
    "disable": ((30, 34), (112, 117, 124, 255), (74, 78, 84, 255), (190, 194, 200, 255)),
}
# An open door shows green, so that open doors stand out on a map at a glance.
OPEN_TINT = {
    "normal": ((50, 185, 100, 255), (28, 130, 66, 255)),
    "hover": ((80, 215, 125, 255), (36, 150, 78, 255)),
}


def pin_outline(w, h):
    """The pin of the items' hit shape: the top 240 degrees of a circle filling the width, then straight to
    the tip at the bottom centre."""
    r = w / 2.0
    cx, cy = r, r
    a = math.radians(30)
    left = (cx - r * math.cos(a), cy + r * math.sin(a))
    right = (cx + r * math.cos(a), cy + r * math.sin(a))
    return skin.union(skin.circle(cx, cy, r - 0.3), skin.poly([left, (cx, h - 0.2), right]))


def g_camera(c, cx, cy, r, col, back):
    s = r / 15.0
    c.paint(skin.poly([(cx - 8.5 * s, cy - 3.5 * s), (cx + 4 * s, cy - 5.5 * s), (cx + 5 * s, cy + 1.5 * s),
                       (cx - 7.5 * s, cy + 3.5 * s)]), col)
    c.paint(skin.poly([(cx + 5 * s, cy - 3 * s), (cx + 9 * s, cy - 5 * s), (cx + 9.5 * s, cy + 1.5 * s),
                       (cx + 5.5 * s, cy + 0.5 * s)]), col)
    c.paint(skin.line(cx - 3 * s, cy + 3 * s, cx - 3.5 * s, cy + 7.5 * s, 2.2 * s), col)
    c.paint(skin.line(cx - 6.5 * s, cy + 7.5 * s, cx - 0.5 * s, cy + 7.5 * s, 1.8 * s), col)
    c.paint(skin.circle(cx - 5 * s, cy - 1 * s, 1.3 * s), back)


def g_dome(c, cx, cy, r, col, back):
    s = r / 15.0
    c.paint(skin.rrect(cx - 9 * s, cy - 6.5 * s, cx + 9 * s, cy - 3.5 * s, 1 * s), col)
    dome = skin.minus(skin.circle(cx, cy - 3.5 * s, 7.5 * s), skin.rect(0, 0, 100, cy - 3.5 * s))
    c.paint(dome, col)
    c.paint(skin.circle(cx, cy + 0.5 * s, 2.6 * s), back)
    c.paint(skin.circle(cx, cy + 0.5 * s, 1.3 * s), col)


def g_bell(c, cx, cy, r, col, back):
    s = r / 15.0
    skin.bell(c, cx, cy - 9.5 * s, 19 * s, col)
    # Two strokes either side: it rings.
    for side in (-1, 1):
        c.paint(skin.line(cx + side * 8.5 * s, cy - 5 * s, cx + side * 10 * s, cy - 6.5 * s, 1.4 * s), col)
        c.paint(skin.line(cx + side * 9 * s, cy - 1.5 * s, cx + side * 11 * s, cy - 1.5 * s, 1.4 * s), col)


def g_door(c, cx, cy, r, col, back):
    s = r / 15.0
    c.paint(skin.minus(skin.rect(cx - 6 * s, cy - 9 * s, cx + 6 * s, cy + 9 * s),
                       skin.rect(cx - 4.2 * s, cy - 7.2 * s, cx + 4.2 * s, cy + 9 * s)), col)
    c.paint(skin.rect(cx - 4.2 * s, cy - 7.2 * s, cx + 4.2 * s, cy + 9 * s), skin.shade(col, 0.85))
    c.paint(skin.circle(cx + 2.2 * s, cy + 1 * s, 1.1 * s), back)


def g_door_open(c, cx, cy, r, col, back):
    s = r / 15.0
    c.paint(skin.minus(skin.rect(cx - 6 * s, cy - 9 * s, cx + 6 * s, cy + 9 * s),
                       skin.rect(cx - 4.2 * s, cy - 7.2 * s, cx + 4.2 * s, cy + 9 * s)), col)
    # The leaf swung inwards: a narrow quadrilateral hinged on the left.
    c.paint(skin.poly([(cx - 4.2 * s, cy - 7.2 * s), (cx + 0.5 * s, cy - 5 * s), (cx + 0.5 * s, cy + 10.5 * s),
                       (cx - 4.2 * s, cy + 9 * s)]), col)
    c.paint(skin.circle(cx - 0.8 * s, cy + 1.8 * s, 0.9 * s), back)


def pin(base, glyph, state, tint=None):
    (w, h), top, bottom, glyph_col = PIN_STATES[state]
    if tint is not None and state in tint:
        top, bottom = tint[state]
    c = skin.Canvas(w, h)
    c.paint(pin_outline(w, h), skin.BORDER)
    r = w / 2.0
    inner = skin.union(skin.circle(r, r, r - 1.5),
                       skin.poly([(r - (r - 1.5) * 0.866, r + (r - 1.5) * 0.5), (r, h - 2.6),
                                  (r + (r - 1.5) * 0.866, r + (r - 1.5) * 0.5)]))
    c.paint(inner, skin.vgrad(1, top, h - 3, bottom))
    c.paint(skin.minus(skin.circle(r, r, r - 1.5), skin.circle(r, r, r - 2.5)), (255, 255, 255, 50))
    glyph(c, r, r, r - 3.5, glyph_col, bottom)
    c.save("Emap/%s_%s.png" % (base, state))


def draw_pins():
    for base, glyph, tint in (("channel1", g_camera, None), ("channel2", g_dome, None), ("alarm", g_bell, None),
                              ("door", g_door, None), ("DoorOpen", g_door_open, OPEN_TINT)):
        for state in ("normal", "hover", "disable"):
            pin(base, glyph, state, tint)


def handle(name, fill):
    """A small pin whose point (7, 25) stands on the sector's arc."""
    c = skin.Canvas(14, 28)
    c.paint(skin.union(skin.circle(7, 7, 6.4), skin.poly([(1.8, 10.5), (7, 25.6), (12.2, 10.5)])), skin.BORDER)
    c.paint(skin.union(skin.circle(7, 7, 5.3), skin.poly([(2.6, 10.2), (7, 23.4), (11.4, 10.2)])), fill)
    c.paint(skin.circle(7, 7, 2.0), skin.WHITE)
    c.save("Emap/" + name)


def draw_alarm_animation():
    """A red warning sign with rings that spread from it and fade, eight frames."""
    size, frames = 28, []
    palette = [(0, 0, 0)]
    for k in range(1, 33):
        t = k / 32.0
        palette.append((int(120 + 135 * t), int(20 + 40 * t), int(20 + 30 * t)))
    palette.append((255, 255, 255))   # 33: the mark
    for f in range(8):
        c = skin.Canvas(size, size)
        grow = f / 8.0
        c.paint(skin.ring(14, 14, 7 + 6.5 * grow, 1.8), (255, 60, 50, int(255 * (1 - grow) ** 1.2)))
        c.paint(skin.circle(14, 14, 6.5 + 0.8 * math.sin(grow * 2 * math.pi)), (235, 40, 36, 255))
        mark = skin.union(skin.rrect(13, 9, 15, 15.5, 1), skin.circle(14, 18, 1.2))
        pixels = []
        for y in range(size):
            for x in range(size):
                px = c.px[y * size + x]
                alpha = px[3] / 255.0
                pixels.append(0 if alpha < 0.2 else max(1, min(32, int(round(alpha * 32)))))
        for y in range(size):
            for x in range(size):
                if mark(x + 0.5, y + 0.5):
                    pixels[y * size + x] = 33
        frames.append(pixels)
    skin.write_gif("Emap/map_alarm.gif", frames, size, size, palette, 8)


def g_add_area(c, col):
    # A hot-zone pin with a plus beside it.
    c.paint(skin.minus(skin.poly([(6.5, 16), (2, 9), (2, 3), (11, 3), (11, 9)]), skin.rect(4, 5, 9, 6.5)), col)
    c.paint(skin.line(14.5, 9, 14.5, 16, 1.6), col)
    c.paint(skin.line(11, 12.5, 18, 12.5, 1.6), col)


def g_edit_map(c, col):
    # A folded map sheet with a pencil across it.
    c.paint(skin.polyline([(2, 4), (6, 2.5), (10, 4), (14, 2.5), (14, 14), (10, 15.5), (6, 14), (2, 15.5), (2, 4)], 1.2),
            col)
    c.paint(skin.line(6, 2.5, 6, 14, 1.0), col)
    c.paint(skin.line(10, 4, 10, 15.5, 1.0), col)
    c.paint(skin.line(8.5, 13, 16, 5.5, 2.2), col)
    c.paint(skin.poly([(7, 15), (7.6, 12.2), (9.6, 14.2)]), col)


def eagle_eye_button(name, opened, back, glyph):
    """The button in the eagle eye's corner: a square plate with an eye; the "close" pictures strike the eye
    through (shown while the eagle eye is open), the "open" ones show it plain."""
    c = skin.Canvas(20, 20)
    c.paint(skin.rrect(0.5, 0.5, 19.5, 19.5, 3), skin.BORDER)
    c.paint(skin.rrect(1.5, 1.5, 18.5, 18.5, 2.5), back)
    eye = skin.minus(skin.poly([(3, 10), (6, 6.5), (10, 5.3), (14, 6.5), (17, 10), (14, 13.5), (10, 14.7), (6, 13.5)]),
                     skin.circle(10, 10, 3.6))
    c.paint(eye, glyph)
    c.paint(skin.circle(10, 10, 2.0), glyph)
    if not opened:
        c.paint(skin.line(4, 16, 16, 4, 1.6), glyph)
    c.save("Emap/" + name)


def slide_block():
    c = skin.Canvas(7, 12)
    c.paint(skin.rrect(0.3, 0.3, 6.7, 11.7, 2), skin.BORDER)
    c.paint(skin.rrect(1.1, 1.1, 5.9, 10.9, 1.5), skin.vgrad(1, skin.WHITE, 11, skin.MUTED))
    c.save("Emap/slide_block.png")


if __name__ == "__main__":
    draw_pins()
    handle("mark_point.png", skin.shade(skin.ACCENT, 1.0))
    handle("mark_span.png", (250, 180, 40, 255))
    draw_alarm_animation()
    hot_block(28, 34, 15, 1, 3, 27, 24, skin.ACCENT_DARK, skin.BORDER, "hotBlock_normal.png")
    hot_block(30, 38, 16, 1, 3, 29, 27, skin.ACCENT, skin.BORDER, "hotBlock_hover.png")
    close_button("close2_normal.png", skin.BORDER, (70, 76, 84, 255), skin.TEXT)
    close_button("close2_hover.png", skin.BORDER, skin.RED, skin.WHITE)
    close_button("close2_pressed.png", skin.BORDER, skin.shade(skin.RED, 0.7), skin.WHITE)
    skin.strip(18, g_add_area, skin.STATE_COLORS).save("real/add_area.png")
    skin.strip(18, g_edit_map, skin.STATE_COLORS).save("real/edit_map.png")
    plates = {"n": (52, 58, 66, 220), "h": (70, 78, 88, 235), "p": skin.ACCENT_DARK, "d": (40, 44, 50, 200)}
    glyphs = {"n": skin.TEXT, "h": skin.WHITE, "p": skin.WHITE, "d": skin.DISABLED}
    for state in ("n", "h", "p", "d"):
        eagle_eye_button("eagleEye_close_%s.png" % state, False, plates[state], glyphs[state])
        eagle_eye_button("eagleEye_open_%s.png" % state, True, plates[state], glyphs[state])
    slide_block()
    hot_block(28, 34, 15, 1, 3, 27, 24, skin.ACCENT_DARK, skin.BORDER, "hotBlock_normal.png")
    hot_block(30, 38, 16, 1, 3, 29, 27, skin.ACCENT, skin.BORDER, "hotBlock_hover.png")
    close_button("close2_normal.png", skin.BORDER, (70, 76, 84, 255), skin.TEXT)
    close_button("close2_hover.png", skin.BORDER, skin.RED, skin.WHITE)
    close_button("close2_pressed.png", skin.BORDER, skin.shade(skin.RED, 0.7), skin.WHITE)
