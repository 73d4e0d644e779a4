#!/usr/bin/env python3
# Usage: scripts/draw-skin-tvwall.py resources/Skin/theme1/TV-Matrix
# Draws the composition toolbar and step images (own artwork, dark theme).
import sys

from skinpng import png

OUT = sys.argv[1]

def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]

STATES = [(150, 156, 166, 255), (222, 226, 232, 255), (5, 105, 255, 255), (70, 74, 80, 255)]

def rect(px, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        px[y0][x] = c; px[y1][x] = c
    for y in range(y0, y1 + 1):
        px[y][x0] = c; px[y][x1] = c

def fill(px, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c

def grid_icon(n, user=False):
    # 4 frames: normal at 0, hover 21, pressed 42, disabled 65; strip 86 wide.
    w, h = 86, 17
    px = canvas(w, h)
    for left, c in zip((0, 21, 42, 65), STATES):
        x0, y0, x1, y1 = left + 1, 1, left + 19, 15
        rect(px, x0, y0, x1, y1, c)
        if user:
            for y in range(4, 13):
                px[y][left + 10] = c
            for x in range(left + 6, left + 15):
                px[8][x] = c
            continue
        for i in range(1, n):
            gx = x0 + (x1 - x0) * i // n
            gy = y0 + (y1 - y0) * i // n
            for y in range(y0, y1 + 1):
                px[y][gx] = c
            for x in range(x0, x1 + 1):
                px[gy][x] = c
    return w, h, px

def tool_icon(kind):
    w, h = 72, 18
    px = canvas(w, h)
    for k, c in enumerate(STATES):
        left = k * 18
        if kind == 'clean':
            rect(px, left + 2, 2, left + 15, 15, c)
            for i in range(4, 14):
                px[i][left + i] = c
                px[i][left + 17 - i] = c
        elif kind == 'fuse':
            fill(px, left + 3, 3, left + 14, 14, c)
            rect(px, left + 1, 1, left + 16, 16, c)
        else:  # dissolve: four separate squares
            for (a, b) in ((2, 2), (10, 2), (2, 10), (10, 10)):
                fill(px, left + a, b, left + a + 5, b + 5, c)
    return w, h, px

DIGITS = {'1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
          '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"]}

def step_icon(d):
    w, h = 48, 24
    px = canvas(w, h)
    for k, (ring, text) in enumerate((((90, 94, 100, 255), (160, 164, 170, 255)),
                                       ((5, 105, 255, 255), (255, 255, 255, 255)))):
        cx, cy = k * 24 + 11.5, 11.5
        for y in range(24):
            for x in range(24):
                if (x - 11.5) ** 2 + (y - cy) ** 2 <= 11 ** 2:
                    px[y][k * 24 + x] = ring
        for r, row in enumerate(DIGITS[d]):
            for c, bit in enumerate(row):
                if bit == '1':
                    for dy in range(2):
                        for dx in range(2):
                            px[5 + r * 2 + dy - 2][k * 24 + 7 + c * 2 + dx] = text
    return w, h, px

for name, n, user in (("Win1", 1, False), ("Win4", 2, False), ("Win9", 3, False), ("Win16", 4, False), ("WinUser", 0, True)):
    png(f"{OUT}/{name}.png", *grid_icon(n, user))
for name, kind in (("ToolbarScreenClean", 'clean'), ("ToolbarScreenSeparate", 'fuse'), ("ToolbarScreenADD", 'split')):
    png(f"{OUT}/{name}.png", *tool_icon(kind))
png(f"{OUT}/Num1.png", *step_icon('1'))
png(f"{OUT}/Num2.png", *step_icon('2'))
