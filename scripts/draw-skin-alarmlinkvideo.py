#!/usr/bin/env python3
"""Draws the header buttons of the alarm pop-up with linked video (resources/Skin/theme1/AlarmCtrl/
linkvideo_*.png) with the shapes and palette of draw-skin.py: full screen (four outward corners), back to
normal size (four inward corners, the checked look) and close, 16 x 16 each, in normal, hover and pressed.

    python3 scripts/draw-skin-alarmlinkvideo.py
"""

from skinmodule import skin

SIZE = 16
W = 1.6


def corners(outward):
    # Each corner as two strokes meeting at the point; outward points sit at the edges, inward ones inside.
    a, b = (2.5, 6.5) if outward else (6.0, 2.5)
    shapes = []
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        def px(v, s=sx):
            return v if s > 0 else SIZE - v

        def py(v, s=sy):
            return v if s > 0 else SIZE - v
        if outward:
            shapes.append(skin.polyline([(px(a), py(b)), (px(a), py(a)), (px(b), py(a))], W))
        else:
            shapes.append(skin.polyline([(px(b), py(a)), (px(a), py(a)), (px(a), py(b))], W))
    return skin.union(*shapes)


def cross():
    return skin.union(skin.line(3.5, 3.5, 12.5, 12.5, 1.8), skin.line(12.5, 3.5, 3.5, 12.5, 1.8))


def save(name, shape, col, bg=None):
    c = skin.Canvas(SIZE, SIZE)
    if bg:
        c.paint(skin.rrect(0, 0, SIZE, SIZE, 3), bg)
    c.paint(shape, col)
    c.save("AlarmCtrl/linkvideo_%s.png" % name)


if __name__ == "__main__":
    looks = (("normal", skin.MUTED, None), ("hover", skin.WHITE, (255, 255, 255, 28)),
             ("pressed", skin.ACCENT, (0, 176, 255, 40)))
    for look, col, bg in looks:
        save("fullscreen_" + look, corners(True), col, bg)
        save("normalsize_" + look, corners(False), col, bg)
    save("close_normal", cross(), skin.MUTED)
    save("close_hover", cross(), skin.WHITE, skin.RED)
    save("close_pressed", cross(), skin.WHITE, (190, 40, 40, 255))
