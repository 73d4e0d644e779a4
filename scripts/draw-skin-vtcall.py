#!/usr/bin/env python3
"""Draws the pictures of the intercom call dialog (resources/Skin/theme1/VideoTalk/): the backgrounds of
window 0 for an incoming and an outgoing call (Intercom/called_background.png, Intercom/call_background.png,
494 x 310), the big action buttons (Communicate/<name>_n/_h/_p.png, 80 x 40: accept, hang up, shout, stop
shout, unlock; 80 x 33: redial, redial hang-up), the small tool buttons of the bar (18 x 18: snapshot,
record, recording, volume on and off) and the redial panel's icon (55 x 40), with the shapes and palette of
draw-skin.py:

    python3 scripts/draw-skin-vtcall.py
"""

import math

from skinmodule import skin

rect, rrect, circle, ring, line, poly, union, minus = (skin.rect, skin.rrect, skin.circle, skin.ring, skin.line,
                                                       skin.poly, skin.union, skin.minus)

GREEN = (46, 184, 92, 255)
STATES = {"n": 1.0, "h": 1.18, "p": 0.8}


def handset(cx, cy, s, down=False):
    """A telephone handset centred at (cx, cy), s its half width; down turns it as hung up."""
    def shape(x, y):
        dx, dy = (x - cx) / s, (y - cy) / s
        if down:
            dy = -dy
        # Mouth and ear pieces hanging from the two ends of the grip.
        if (dx + 0.72) ** 2 + (dy - 0.3) ** 2 < 0.09 or (dx - 0.72) ** 2 + (dy - 0.3) ** 2 < 0.09:
            return True
        r = math.hypot(dx, dy - 0.6)
        return 0.62 < r < 0.95 and dy < 0.35
    return shape


def speaker(cx, cy, s):
    body = union(rect(cx - s, cy - s * 0.35, cx - s * 0.45, cy + s * 0.35),
                 poly([(cx - s * 0.5, cy - s * 0.35), (cx + s * 0.05, cy - s * 0.85), (cx + s * 0.05, cy + s * 0.85),
                       (cx - s * 0.5, cy + s * 0.35)]))
    return body


def waves(cx, cy, s):
    def shape(x, y):
        if x < cx + s * 0.2:
            return False
        r = math.hypot(x - cx, y - cy)
        return (0.45 * s < r < 0.6 * s) or (0.8 * s < r < 0.95 * s)
    return shape


def key(cx, cy, s):
    return union(ring(cx - s * 0.4, cy, s * 0.38, s * 0.16), rect(cx - s * 0.05, cy - s * 0.09, cx + s * 0.9, cy + s * 0.09),
                 rect(cx + s * 0.55, cy, cx + s * 0.7, cy + s * 0.4), rect(cx + s * 0.75, cy, cx + s * 0.9, cy + s * 0.3))


def button(name, w, h, fill, glyph):
    for state, factor in STATES.items():
        c = skin.Canvas(w, h)
        c.paint(rrect(1, 1, w - 1, h - 1, h / 2 - 1), skin.shade(fill, factor))
        glyph(c, skin.WHITE, w / 2.0, h / 2.0)
        c.save("VideoTalk/Communicate/%s_%s.png" % (name, state))


def small(name, glyph):
    for state, col in zip(("n", "h", "p"), (skin.MUTED, skin.TEXT, skin.ACCENT)):
        c = skin.Canvas(18, 18)
        glyph(c, col)
        c.save("VideoTalk/Communicate/%s_%s.png" % (name, state))


def g_accept(c, col, cx, cy):
    c.paint(handset(cx, cy, 11), col)


def g_hangup(c, col, cx, cy):
    c.paint(handset(cx, cy, 11, down=True), col)


def g_shout(c, col, cx, cy):
    c.paint(speaker(cx - 3, cy, 9), col)
    c.paint(waves(cx - 3, cy, 13), col)


def g_stop(c, col, cx, cy):
    c.paint(rrect(cx - 7, cy - 7, cx + 7, cy + 7, 2), col)


def g_unlock(c, col, cx, cy):
    c.paint(key(cx - 2, cy, 11), col)


def g_redial(c, col, cx, cy):
    c.paint(handset(cx - 10, cy, 9), col)
    arc = minus(ring(cx + 14, cy, 7, 2), rect(cx + 14, cy - 8, cx + 22, cy))
    c.paint(arc, col)
    c.paint(poly([(cx + 18, cy - 4), (cx + 24, cy - 4), (cx + 21, cy + 1)]), col)


def s_snapshot(c, col):
    c.paint(minus(rrect(1.5, 5, 16.5, 15.5, 2), circle(9, 10.2, 3.8)), col)
    c.paint(circle(9, 10.2, 2.2), col)
    c.paint(rect(6, 3, 12, 5.2), col)


def s_record(c, col):
    c.paint(minus(rrect(1.5, 4.5, 12, 13.5, 1.5), rrect(3, 6, 10.5, 12, 1)), col)
    c.paint(poly([(12.5, 9), (16.5, 5.5), (16.5, 12.5)]), col)


def s_recording(c, col):
    s_record(c, col)
    c.paint(circle(6.7, 9, 2.2), skin.RED)


def s_volume(on):
    def glyph(c, col):
        c.paint(speaker(7, 9, 6), col)
        if on:
            c.paint(waves(7, 9, 9), col)
        else:
            c.paint(union(line(11, 6, 16, 12, 1.4), line(16, 6, 11, 12, 1.4)), col)
    return glyph


def background(name, incoming):
    w, h = 494, 310
    c = skin.Canvas(w, h)
    c.paint(rect(0, 0, w, h), skin.vgrad(0, skin.BG_TITLE, h, skin.BG))
    cx, cy = w / 2.0, h / 2.0 - 10
    c.paint(ring(cx, cy, 62, 3), skin.shade(skin.ACCENT, 0.6), box=(cx - 70, cy - 70, cx + 70, cy + 70))
    c.paint(ring(cx, cy, 84, 2), skin.shade(skin.ACCENT, 0.4), box=(cx - 90, cy - 90, cx + 90, cy + 90))
    c.paint(circle(cx, cy, 46), GREEN if incoming else skin.ACCENT, box=(cx - 50, cy - 50, cx + 50, cy + 50))
    c.paint(handset(cx, cy + 4, 26), skin.WHITE, box=(cx - 40, cy - 40, cx + 40, cy + 40))
    c.save("VideoTalk/Intercom/%s.png" % name)


def label_icon():
    c = skin.Canvas(55, 40)
    c.paint(circle(27.5, 20, 17), skin.shade(skin.ACCENT, 0.8))
    c.paint(handset(27.5, 21, 10), skin.WHITE)
    c.save("VideoTalk/Communicate/label.png")


if __name__ == "__main__":
    background("called_background", True)
    background("call_background", False)
    button("accept", 80, 40, GREEN, g_accept)
    button("hangup", 80, 40, skin.RED, g_hangup)
    button("shout", 80, 40, skin.ACCENT_DARK, g_shout)
    button("stopshout", 80, 40, skin.RED, g_stop)
    button("unlock", 80, 40, skin.ACCENT_DARK, g_unlock)
    button("redial", 80, 33, GREEN, g_redial)
    button("redialhangup", 80, 33, skin.RED, g_hangup)
    small("snapshot", s_snapshot)
    small("record", s_record)
    small("recording", s_recording)
    small("volume_on", s_volume(True))
    small("volume_off", s_volume(False))
    label_icon()
