#!/usr/bin/env python3
"""Draws the tool bar pictures of the wall-window playback dialog with the shapes and palette of draw-skin.py.
Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-wallplayback.py

TV-Matrix/WallPlay_<look>.png, WallPause_<look>.png (30 x 30), WallStop_<look>.png, WallStep_<look>.png
(24 x 24) and WallVolumeOn_<look>.png, WallVolumeOff_<look>.png (18 x 18), each in the looks n (normal),
h (under the pointer) and d (disabled).
"""

from skinmodule import skin

LOOKS = {"n": skin.TEXT, "h": skin.ACCENT, "d": skin.DISABLED}


def play(c, s, col):
    c.paint(skin.ring(s / 2, s / 2, s / 2 - 1, 1.4), col)
    c.paint(skin.poly([(s * 0.40, s * 0.30), (s * 0.72, s * 0.5), (s * 0.40, s * 0.70)]), col)


def pause(c, s, col):
    c.paint(skin.ring(s / 2, s / 2, s / 2 - 1, 1.4), col)
    c.paint(skin.union(skin.rect(s * 0.36, s * 0.31, s * 0.45, s * 0.69), skin.rect(s * 0.55, s * 0.31, s * 0.64, s * 0.69)), col)


def stop(c, s, col):
    c.paint(skin.rect(s * 0.27, s * 0.27, s * 0.73, s * 0.73), col)


def step(c, s, col):
    c.paint(skin.poly([(s * 0.25, s * 0.25), (s * 0.62, s * 0.5), (s * 0.25, s * 0.75)]), col)
    c.paint(skin.rect(s * 0.66, s * 0.25, s * 0.76, s * 0.75), col)


def speaker(c, s, col):
    c.paint(skin.poly([(s * 0.12, s * 0.38), (s * 0.30, s * 0.38), (s * 0.50, s * 0.18), (s * 0.50, s * 0.82),
                       (s * 0.30, s * 0.62), (s * 0.12, s * 0.62)]), col)


def volume_on(c, s, col):
    speaker(c, s, col)
    c.paint(skin.polyline([(s * 0.62, s * 0.34), (s * 0.70, s * 0.5), (s * 0.62, s * 0.66)], 1.2), col)
    c.paint(skin.polyline([(s * 0.74, s * 0.22), (s * 0.88, s * 0.5), (s * 0.74, s * 0.78)], 1.2), col)


def volume_off(c, s, col):
    speaker(c, s, col)
    c.paint(skin.union(skin.line(s * 0.62, s * 0.36, s * 0.88, s * 0.64, 1.3),
                       skin.line(s * 0.88, s * 0.36, s * 0.62, s * 0.64, 1.3)), col)


def draw(name, size, glyph):
    for look, col in LOOKS.items():
        c = skin.Canvas(size, size)
        glyph(c, size, col)
        c.save("TV-Matrix/%s_%s.png" % (name, look))


if __name__ == "__main__":
    draw("WallPlay", 30, play)
    draw("WallPause", 30, pause)
    draw("WallStop", 24, stop)
    draw("WallStep", 24, step)
    draw("WallVolumeOn", 18, volume_on)
    draw("WallVolumeOff", 18, volume_off)
