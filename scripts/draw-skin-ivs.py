#!/usr/bin/env python3
"""Draws the placeholders of the IVS atlases with the shapes and palette of draw-skin.py: the alarm picture
placeholder (resources/Skin/theme1/Ivs/InvalidAlarm.png, shown at its own size in the middle of a picture
cell) and the face placeholder (Ivs/InvalidFace.bmp, a 24-bit bitmap stretched over the face cells).

    python3 scripts/draw-skin-ivs.py
"""

import os
import struct

from skinmodule import skin


def save_bmp(canvas, rel, ground):
    """Writes the canvas flattened over ground as an uncompressed 24-bit bitmap (rows bottom up)."""
    path = os.path.join(skin.ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    row = (canvas.w * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        line = bytearray()
        for x in range(canvas.w):
            r, g, b, a = canvas.px[y * canvas.w + x]
            t = a / 255.0
            px = [int(round(c * t + ground[i] * (1 - t))) for i, c in enumerate((r, g, b))]
            line.extend((px[2], px[1], px[0]))
        line.extend(b"\0" * (row - len(line)))
        data.extend(line)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def invalid_alarm():
    # A picture frame with a mountain and a sun, crossed out: no picture to show.
    w, h = 128, 96
    c = skin.Canvas(w, h)
    c.paint(skin.rrect(0, 0, w, h, 8), skin.BG_PANEL)
    c.paint(skin.minus(skin.rrect(22, 18, 106, 78, 5), skin.rrect(26, 22, 102, 74, 3)), skin.MUTED)
    c.paint(skin.poly([(30, 70), (52, 44), (66, 60), (76, 50), (98, 70)]), skin.DISABLED)
    c.paint(skin.circle(84, 34, 6), skin.DISABLED)
    c.paint(skin.line(30, 84, 98, 12, 5), skin.RED)
    c.save("Ivs/InvalidAlarm.png")


def invalid_face():
    # A head and shoulders on the panel colour: no face to show.
    w, h = 120, 110
    c = skin.Canvas(w, h, skin.BG_PANEL)
    c.paint(skin.circle(60, 42, 20), skin.MUTED)
    c.paint(skin.minus(skin.circle(60, 112, 40), skin.rect(0, 104, w, h)), skin.MUTED)
    c.paint(skin.rect(0, 104, w, h), skin.BG_PANEL)
    save_bmp(c, "Ivs/InvalidFace.bmp", skin.BG_PANEL)


if __name__ == "__main__":
    invalid_alarm()
    invalid_face()
