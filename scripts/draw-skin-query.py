#!/usr/bin/env python3
"""Draws the pictures of the record query panel and the page bar with the shapes and palette of draw-skin.py:
the record-type icons (resources/Skin/theme1/playback/*.png, 16 x 16), the small busy animation of the search
button (vudeve/load_smarll.gif) and the four arrows of the page bar (LogSearch/page_*.png, 12 x 12, one file
per state), and the Device and Local switches of the query panel (playback/TreeDevice_*.png,
playback/TreeLocal_*.png, 16 x 16: "_n" lit, "_d" dimmed).

    python3 scripts/draw-skin-query.py
"""

import math

from skinmodule import skin


def record_icons():
    # General: a film frame.
    c = skin.Canvas(16, 16)
    c.paint(skin.rrect(1, 3, 15, 13, 2), (70, 150, 230, 255))
    c.paint(skin.rect(4, 5, 12, 11), (20, 40, 70, 255))
    for x in (2, 13):
        for y in (4.5, 7.5, 10.5):
            c.paint(skin.rect(x, y, x + 1, y + 1), (20, 40, 70, 255))
    c.save("playback/Normal.png")

    # Alarm: a red disc with an exclamation mark.
    c = skin.Canvas(16, 16)
    c.paint(skin.circle(8, 8, 7), skin.RED)
    c.paint(skin.union(skin.rrect(7, 3.5, 9, 10, 1), skin.circle(8, 12, 1.1)), skin.WHITE)
    c.save("playback/Alarm.png")

    # Motion detect: a dot with two arcs of movement behind it.
    c = skin.Canvas(16, 16)
    orange = (245, 160, 40, 255)
    c.paint(skin.circle(11, 8, 3), orange)
    c.paint(skin.minus(skin.ring(11, 8, 6.5, 1.4), skin.rect(9, 0, 16, 16)), orange)
    c.paint(skin.minus(skin.ring(11, 8, 9.5, 1.4), skin.rect(6, 0, 16, 16)), orange)
    c.save("playback/MotionDetect.png")

    # Intelligent: an eye.
    c = skin.Canvas(16, 16)
    violet = (170, 110, 240, 255)
    eye = skin.union(skin.poly([(1, 8), (8, 3), (15, 8), (8, 13)]))
    c.paint(eye, violet)
    c.paint(skin.circle(8, 8, 3), (30, 20, 50, 255))
    c.paint(skin.circle(8, 8, 1.4), skin.WHITE)
    c.save("playback/Intelligent.png")

    # Card: a green card with its stripe.
    c = skin.Canvas(16, 16)
    green = (60, 190, 110, 255)
    c.paint(skin.rrect(1, 3, 15, 13, 2), green)
    c.paint(skin.rect(1, 5, 15, 7), (20, 60, 35, 255))
    c.paint(skin.rect(3, 9.5, 8, 11), (20, 60, 35, 255))
    c.save("playback/Card.png")


def busy_animation():
    # Eight dots turning round, 16 x 16, on a transparent ground (index 0).
    size, levels = 16, 8
    palette = [(0, 0, 0)]
    for k in range(1, 33):
        t = k / 32.0
        palette.append((int(255 * t), int(255 * t), int(255 * t)))
    frames = []
    for f in range(levels):
        c = skin.Canvas(size, size)
        for k in range(levels):
            a = 2 * math.pi * k / levels - math.pi / 2
            strength = ((k - f) % levels) / (levels - 1.0)
            c.paint(skin.circle(8 + 5.5 * math.cos(a), 8 + 5.5 * math.sin(a), 1.5),
                    (255, 255, 255, int(70 + 185 * strength)))
        pixels = []
        for px in c.px:
            alpha = px[3] / 255.0
            pixels.append(0 if alpha < 0.2 else max(1, min(32, int(round(alpha * 32)))))
        frames.append(pixels)
    skin.write_gif("vudeve/load_smarll.gif", frames, size, size, palette, 10)


def page_arrows():
    def tri(left):
        return skin.poly([(8.5, 2), (8.5, 10), (3, 6)] if left else [(3.5, 2), (3.5, 10), (9, 6)])

    def bar(left):
        return skin.rect(1.5, 2, 3, 10) if left else skin.rect(9, 2, 10.5, 10)

    shapes = {
        "page_first": skin.union(tri(True), bar(True)),
        "page_prev": tri(True),
        "page_next": tri(False),
        "page_last": skin.union(tri(False), bar(False)),
    }
    states = {"": skin.TEXT, "_hover": skin.ACCENT, "_disabled": skin.DISABLED}
    for name, shape in shapes.items():
        for suffix, col in states.items():
            c = skin.Canvas(12, 12)
            c.paint(shape, col)
            c.save("LogSearch/%s%s.png" % (name, suffix))


def side_switches():
    # Device: a recorder box with its status lights; Local: a monitor on its stand.
    device = skin.union(skin.minus(skin.rrect(1, 4, 15, 12, 1.5), skin.rrect(2.5, 5.5, 13.5, 10.5, 0.5)),
                        skin.circle(5, 8, 1), skin.circle(8, 8, 1), skin.rect(10, 7.5, 12.5, 8.5))
    local = skin.union(skin.minus(skin.rrect(1, 2, 15, 11, 1.5), skin.rect(2.5, 3.5, 13.5, 9.5)),
                       skin.rect(7, 11, 9, 13), skin.rrect(4, 13, 12, 14.5, 0.5))
    for name, shape in (("TreeDevice", device), ("TreeLocal", local)):
        for suffix, col in (("_n", skin.ACCENT), ("_d", skin.MUTED)):
            c = skin.Canvas(16, 16)
            c.paint(shape, col)
            c.save("playback/%s%s.png" % (name, suffix))


if __name__ == "__main__":
    side_switches()
    record_icons()
    busy_animation()
    page_arrows()
