#!/usr/bin/env python3
# Usage: scripts/draw-skin-wallpage.py resources/Skin/theme1/TV-Matrix
# Draws the video-wall page's command and table button images (own artwork, light strokes for the dark page).
import math, sys

from skinpng import png

OUT = sys.argv[1]

class Icon:
    def __init__(self, size=18, colour=(206, 211, 218, 255)):
        self.w = self.h = size
        self.c = colour
        self.px = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]

    def dot(self, x, y, c=None):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c or self.c

    def hline(self, x0, x1, y, c=None):
        for x in range(x0, x1 + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c=None):
        for y in range(y0, y1 + 1):
            self.dot(x, y, c)

    def rect(self, x0, y0, x1, y1, c=None):
        self.hline(x0, x1, y0, c); self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c); self.vline(x1, y0, y1, c)

    def fill(self, x0, y0, x1, y1, c=None):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, c)

    def line(self, x0, y0, x1, y1, c=None):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def arc(self, cx, cy, r, a0, a1, c=None):
        # Degrees, counter-clockwise from the right, y pointing down on screen.
        for i in range(int(abs(a1 - a0) * 2) + 1):
            a = math.radians(a0 + (a1 - a0) * i / (abs(a1 - a0) * 2 or 1))
            self.dot(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)

    def tri(self, pts, c=None):
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            for x in range(min(xs), max(xs) + 1):
                d = [(pts[(i + 1) % 3][0] - pts[i][0]) * (y - pts[i][1]) - (pts[(i + 1) % 3][1] - pts[i][1]) * (x - pts[i][0]) for i in range(3)]
                if all(v >= 0 for v in d) or all(v <= 0 for v in d):
                    self.dot(x, y, c)

    def save(self, name):
        png(f"{OUT}/{name}.png", self.w, self.h, self.px)

def grid(name, rows, cols, big=0):
    i = Icon()
    i.rect(1, 2, 16, 15)
    for r in range(1, rows):
        y = 2 + 13 * r // rows
        x0 = 1 + 15 * big // cols if r < big else 1
        i.hline(x0, 16, y)
    for k in range(1, cols):
        x = 1 + 15 * k // cols
        y0 = 2 + 13 * big // rows if k < big else 2
        i.vline(x, y0, 15)
    i.save(name)

grid("PageLayout1", 1, 1)
grid("PageLayout4", 2, 2)
grid("PageLayout6", 3, 3, big=2)
grid("PageLayout8", 4, 4, big=3)
grid("PageLayout9", 3, 3)
grid("PageLayout16", 4, 4)

# M x N: a grid whose size is chosen, shown by an uneven grid and a corner handle.
i = Icon(); i.rect(1, 2, 13, 13); i.vline(5, 2, 13); i.vline(9, 2, 13); i.hline(1, 13, 7)
i.fill(12, 12, 16, 16); i.save("PageLayoutMxN")

# Screen power switch.
i = Icon(); i.arc(8, 9, 6, 120, 420); i.vline(8, 1, 8); i.vline(9, 1, 8); i.save("PageScreenSwitch")

# Reload the wall: a circular arrow.
i = Icon(); i.arc(9, 9, 6, 40, 330); i.tri([(13, 1), (16, 6), (11, 6)]); i.save("PageReload")

# Window tour: a window with a turning arrow inside.
i = Icon(); i.rect(1, 2, 16, 15); i.arc(8, 9, 4, 60, 330); i.tri([(10, 3), (13, 6), (9, 7)]); i.save("PageWindowTour")

# Close the selected window: a window with a cross.
i = Icon(); i.rect(1, 2, 16, 15); i.hline(1, 16, 5)
i.line(6, 8, 11, 13); i.line(11, 8, 6, 13); i.save("PageDeleteWindow")

# Clear the wall: a brush sweeping.
i = Icon(); i.line(15, 1, 9, 9); i.line(16, 2, 10, 10); i.fill(4, 10, 10, 12); i.line(4, 13, 2, 16); i.line(6, 13, 5, 16)
i.line(8, 13, 8, 16); i.line(10, 13, 11, 16); i.save("PageClear")

# Several windows selected: two overlapping windows, the front one ticked.
i = Icon(); i.rect(1, 1, 11, 10); i.fill(5, 5, 16, 16, (0, 0, 0, 0)); i.rect(5, 5, 16, 16)
i.line(8, 11, 10, 13); i.line(10, 13, 14, 8); i.save("PageMultiSelect")

# Window and screen numbers: a hash.
i = Icon(); i.vline(6, 2, 15); i.vline(11, 2, 15); i.hline(2, 15, 6); i.hline(2, 15, 11); i.save("PageShowNum")

# Roaming windows: arrows to four sides.
i = Icon(); i.hline(2, 15, 8); i.vline(8, 2, 15); i.hline(2, 15, 9); i.vline(9, 2, 15)
i.tri([(8, 0), (5, 3), (12, 3)]); i.tri([(8, 17), (5, 14), (12, 14)]); i.tri([(0, 8), (3, 5), (3, 12)]); i.tri([(17, 8), (14, 5), (14, 12)])
i.save("PageRoam")

# Save the wall as a plan: a disk.
i = Icon(); i.rect(1, 1, 16, 16); i.rect(4, 1, 13, 6); i.fill(10, 2, 11, 5); i.rect(4, 10, 13, 16); i.save("PageSavePlan")

# Plan tour settings: a list with a clock.
i = Icon(); i.hline(1, 9, 3); i.hline(1, 7, 7); i.hline(1, 6, 11); i.hline(1, 6, 15)
i.arc(12, 12, 5, 0, 360); i.vline(12, 9, 12); i.hline(12, 14, 12); i.save("PagePlanTourConfig")

# Plan tour start and stop: plans turning round a play mark.
i = Icon(); i.arc(9, 9, 7, 30, 330); i.tri([(14, 1), (17, 6), (12, 6)]); i.tri([(7, 5), (7, 13), (12, 9)]); i.save("PagePlanTour")

# Logos before the wall and plan buttons (16 pixels).
i = Icon(16, (0, 176, 255, 255)); i.rect(0, 2, 15, 13); i.vline(7, 2, 13); i.vline(8, 2, 13); i.hline(0, 15, 7); i.save("PageWallLogo")
i = Icon(16, (0, 176, 255, 255)); i.rect(2, 1, 13, 14); i.hline(5, 10, 5); i.hline(5, 10, 8); i.hline(5, 8, 11); i.save("PagePlanLogo")

# The source table's row buttons and header buttons, normal and hovered.
for suffix, colour in (("", (160, 166, 174, 255)), ("_h", (0, 176, 255, 255))):
    i = Icon(18, colour); i.tri([(5, 3), (5, 14), (14, 9)]); i.save("RowPlay" + suffix)
    i = Icon(18, colour); i.tri([(9, 3), (3, 10), (15, 10)]); i.fill(7, 10, 11, 15); i.save("RowUp" + suffix)
    i = Icon(18, colour); i.tri([(9, 15), (3, 8), (15, 8)]); i.fill(7, 2, 11, 8); i.save("RowDown" + suffix)
    i = Icon(18, colour); i.hline(3, 14, 4); i.fill(7, 2, 10, 3); i.rect(4, 5, 13, 15); i.vline(7, 7, 13); i.vline(10, 7, 13)
    i.save("RowDelete" + suffix)
    i = Icon(18, colour); i.line(3, 14, 12, 5); i.line(4, 15, 13, 6); i.line(5, 15, 14, 6); i.hline(3, 6, 15)
    i.fill(12, 3, 14, 5); i.save("HeaderEdit" + suffix)
