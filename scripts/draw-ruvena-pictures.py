#!/usr/bin/env python3
"""Draws the pictures of the rule-settings library's form folder into the folder given: the message box
icons, the time bar's hour scale and the alarm page's channel-set boxes and the
filter canvas's play/pause box (Icon/), the PTZ canvas's direction cursors (Cursor/), the source trees' icons (ico/) and the
loading animation (load.gif). Run by
the build (ruvena/CMakeLists.txt); nothing here is kept in the source tree.

    python3 scripts/draw-ruvena-pictures.py build/bin/RuvenaForms
"""

import math
import os
import struct
import sys

from skinpng import png

SS = 4  # samples per pixel side for the edges

BLUE = (64, 140, 230)
AMBER = (236, 170, 40)
RED = (220, 64, 60)
GREEN = (70, 180, 120)
WHITE = (250, 250, 250)
DARK = (30, 34, 40)


def render(w, h, shade):
    """Rows of RGBA: shade(x, y) gives (r, g, b, a) or None at a sample point, averaged over SS*SS."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            n = SS * SS
            if acc[3] > 0:
                row.append((int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]),
                            int(round(255 * acc[3] / n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def in_poly(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def glyph(name, x, y):
    """The sign drawn in white on an icon of size 32, in its own coordinates."""
    if name == 'information':
        return (x - 16) ** 2 + (y - 9.5) ** 2 <= 2.6 ** 2 or (14 <= x <= 18 and 13.5 <= y <= 24)
    if name in ('warning', 'error'):
        return (x - 16) ** 2 + (y - 23) ** 2 <= 2.3 ** 2 or (14.3 <= x <= 17.7 and 8 <= y <= 19)
    # question: a hook and a dot
    r = math.hypot(x - 16, y - 12)
    ang = math.degrees(math.atan2(y - 12, x - 16))
    hook = 3.2 <= r <= 6.4 and not (20 < ang < 120)
    stem = 14.4 <= x <= 17.6 and 15 <= y <= 20
    return hook or stem or (x - 16) ** 2 + (y - 24.5) ** 2 <= 2.2 ** 2


def icon(name, colour):
    def shade(x, y):
        if name == 'warning':
            if not in_poly(x, y, [(16, 2), (30.5, 29), (1.5, 29)]):
                return None
        elif (x - 16) ** 2 + (y - 16) ** 2 > 14.5 ** 2:
            return None
        sign = glyph(name, x, y + (2 if name == 'warning' else 0))
        return WHITE + (255,) if sign else colour + (255,)
    return render(32, 32, shade)


def arrow_shape(x, y, dx, dy):
    """An arrow from the middle of a 32-pixel cursor whose tip reaches the edge or corner it points to (the
    cursor's hot spot), dark with a white rim."""
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    tip = 15.0 if dx == 0 or dy == 0 else 20.5
    rx, ry = x - 16, y - 16
    along = rx * ux + ry * uy
    across = abs(-rx * uy + ry * ux)
    head = tip - along
    if tip - 8 <= along <= tip and across <= head * 0.9:
        return 'body' if across <= head * 0.9 - 1.4 and along <= tip - 1.4 else 'rim'
    if -2 <= along < tip - 8 and across <= 3.2:
        return 'body' if across <= 1.8 and along >= -0.6 else 'rim'
    return None


def cursor(directions):
    def shade(x, y):
        part = None
        for dx, dy in directions:
            p = arrow_shape(x, y, dx, dy)
            if p == 'body':
                part = 'body'
            elif p == 'rim' and part is None:
                part = 'rim'
        if (x - 16) ** 2 + (y - 16) ** 2 <= 2.6 ** 2:
            part = 'body' if (x - 16) ** 2 + (y - 16) ** 2 <= 1.5 ** 2 else part or 'rim'
        if part == 'body':
            return DARK + (255,)
        if part == 'rim':
            return WHITE + (255,)
        return None
    return render(32, 32, shade)


def lzw_fixed(indices):
    """GIF image data with 8-bit codes: a clear code often enough that the code width stays at 9 bits."""
    codes = []
    for i, c in enumerate(indices):
        if i % 250 == 0:
            codes.append(256)
        codes.append(c)
    codes.append(257)
    out = bytearray()
    acc = bits = 0
    for c in codes:
        acc |= c << bits
        bits += 9
        while bits >= 8:
            out.append(acc & 0xff)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xff)
    blocks = bytearray([8])
    for i in range(0, len(out), 255):
        part = out[i:i + 255]
        blocks.append(len(part))
        blocks.extend(part)
    blocks.append(0)
    return bytes(blocks)


def loading_gif(path, size=48, frames=12):
    """A ring of twelve dots, the bright one going round: one frame per step, 80 ms each, looping."""
    ground = (0, 0, 0)
    levels = 64
    palette = [ground] + [tuple(int(ground[i] + (BLUE[i] - ground[i]) * k / (levels - 1)) for i in range(3))
                          for k in range(1, levels)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    data = bytearray(b'GIF89a')
    data += struct.pack('<HHBBB', size, size, 0xF7, 0, 0)
    for r, g, b in palette:
        data += bytes((r, g, b))
    data += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    c = size / 2.0
    for f in range(frames):
        def shade(x, y, f=f):
            for k in range(frames):
                ang = 2 * math.pi * k / frames - math.pi / 2
                px, py = c + math.cos(ang) * size * 0.36, c + math.sin(ang) * size * 0.36
                if (x - px) ** 2 + (y - py) ** 2 <= (size * 0.07) ** 2:
                    age = (f - k) % frames
                    return (255, 255, 255, int(255 * max(0.18, 1.0 - age / frames)))
            return None
        rows = render(size, size, shade)
        indices = []
        for row in rows:
            for _, _, _, a in row:
                indices.append(0 if a < 24 else max(1, a * (levels - 1) // 255))
        # graphic control: 8 centiseconds, colour 0 transparent, each frame replaces the last
        data += b'\x21\xf9\x04' + struct.pack('<BHBB', 0x09, 8, 0, 0)
        data += b'\x2c' + struct.pack('<HHHHB', 0, 0, size, size, 0)
        data += lzw_fixed(indices)
    data += b'\x3b'
    with open(path, 'wb') as out:
        out.write(data)


def tree_icon(kind):
    """The 16-pixel icons of the analysis source trees: a group folder, a device, and a channel camera whose
    badge tells where its source comes from (none, a platform, a local device)."""
    def shade(x, y):
        if kind == 'dep':
            if 1 <= x <= 15 and 4 <= y <= 14 or 1 <= x <= 7 and 2.5 <= y <= 4:
                edge = x < 2 or x > 14 or y > 13 or (y < 5 and x > 7) or y < 3.5
                return (200, 150, 50, 255) if edge else AMBER + (255,)
            return None
        if kind == 'device':
            if 1 <= x <= 15 and 4 <= y <= 12:
                if 3 <= x <= 4.5 and 7 <= y <= 9:
                    return GREEN + (255,)
                return (90, 100, 115, 255) if (x < 2 or x > 14 or y < 5 or y > 11) else (150, 160, 175, 255)
            if 3 <= x <= 13 and 12 < y <= 14:
                return (90, 100, 115, 255)
            return None
        badge = {'channel': None, 'webchl': BLUE, 'localchl': GREEN}[kind]
        if badge and (x - 12) ** 2 + (y - 12) ** 2 <= 3.6 ** 2:
            return badge + (255,)
        if 1 <= x <= 10 and 4 <= y <= 11:
            if (x - 5.5) ** 2 + (y - 7.5) ** 2 <= 2 ** 2:
                return DARK + (255,)
            return (170, 180, 195, 255)
        if in_poly(x, y, [(10, 6), (15, 3.5), (15, 11.5), (10, 9)]):
            return (130, 140, 155, 255)
        return None
    return render(16, 16, shade)


def save_ico(path, rows):
    """A one-image icon file: a 32-bit bitmap (rows bottom up, height doubled for the mask) and an empty
    AND mask, as icon readers expect."""
    h = len(rows)
    w = len(rows[0])
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for r, g, b, a in rows[y]:
            pixels += bytes((b, g, r, a))
    mask_row = ((w + 31) // 32) * 4
    mask = bytes(mask_row * h)
    dib = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = dib + bytes(pixels) + mask
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', w, h, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, 'wb') as out:
        out.write(header + entry + image)


# A 3x5 digit font for the time bar's hour scale, rows top to bottom.
DIGITS = {
    '0': ('111', '101', '101', '101', '111'), '1': ('010', '110', '010', '010', '111'),
    '2': ('111', '001', '111', '100', '111'), '4': ('101', '101', '111', '001', '001'),
    '6': ('111', '100', '111', '101', '111'), '8': ('111', '101', '111', '101', '111'),
}


def time_scale(width=389, height=20, left=5, span=379):
    """The hour scale under a day's time bar: a tick per hour (longer every six hours) with the hours
    0, 6, 12, 18 and 24 under the long ones, laid over the same span as the bar's sections."""
    grey = (184, 192, 204)
    labels = []
    for hour in (0, 6, 12, 18, 24):
        text = str(hour)
        cx = left + hour * span / 24.0
        x0 = round(cx - (len(text) * 4 - 1) / 2.0)
        labels.append((x0, text))

    def shade(x, y):
        for hour in range(25):
            tx = left + hour * span / 24.0
            tall = 7 if hour % 6 == 0 else 4
            if tx - 0.5 <= x < tx + 0.5 and y < tall:
                return grey + (255,)
        if 10 <= y < 15:
            for x0, text in labels:
                for i, ch in enumerate(text):
                    gx = int(math.floor(x)) - (x0 + 4 * i)
                    if 0 <= gx < 3 and DIGITS[ch][int(y) - 10][gx] == '1':
                        return grey + (255,)
        return None
    return render(width, height, shade)


def delete_mark(size=16, colour=(184, 192, 204)):
    """The rule row's delete button: a thin cross."""
    def shade(x, y):
        u, v = x - size / 2.0, y - size / 2.0
        if max(abs(u), abs(v)) > size * 0.32:
            return None
        if abs(u - v) <= 1.1 or abs(u + v) <= 1.1:
            return colour + (255,)
        return None
    return render(size, size, shade)


def channel_set_arrow(open_):
    """The alarm page's channel-set box: a chevron in a rounded square, pointing down while the channel panel
    is closed and up while it is open."""
    def shade(x, y):
        rx, ry = x - 8, y - 8
        if max(abs(rx), abs(ry)) > 7.5:
            return None
        # The chevron: two strokes meeting in the middle line, 1.6 px thick.
        cy = -ry if open_ else ry
        if abs(rx) <= 4.2 and abs(cy - (2.0 - abs(rx))) <= 0.8 * math.sqrt(2):
            return WHITE + (255,)
        return (BLUE if open_ else (68, 75, 87)) + (255,)
    return render(16, 16, shade)


def play_pause(playing):
    """The filter canvas's play/pause box: a pause sign while the video plays, a play triangle while it is
    paused, white on a rounded dark square."""
    def shade(x, y):
        rx, ry = x - 8, y - 8
        if max(abs(rx), abs(ry)) > 7.5:
            return None
        if playing:
            if abs(ry) <= 4.5 and (1.0 <= abs(rx) <= 3.2):
                return WHITE + (255,)
        elif -3.5 <= rx <= 4.5 and abs(ry) <= (4.5 - rx) * 5.0 / 8.0:
            return WHITE + (255,)
        return (68, 75, 87, 255)
    return render(16, 16, shade)


def main():
    root = sys.argv[1]
    for sub in ('Icon', 'Cursor', 'ico'):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    for name, colour in (('information', BLUE), ('warning', AMBER), ('error', RED), ('question', GREEN)):
        png(os.path.join(root, 'Icon', name + '.png'), 32, 32, icon(name, colour))
    directions = {
        'up': [(0, -1)], 'down': [(0, 1)], 'left': [(-1, 0)], 'right': [(1, 0)],
        'leftup': [(-1, -1)], 'rightup': [(1, -1)], 'leftdown': [(-1, 1)], 'rightdown': [(1, 1)],
        'alldirect': [(0, -1), (0, 1), (-1, 0), (1, 0)],
    }
    for name, dirs in directions.items():
        png(os.path.join(root, 'Cursor', name + '.png'), 32, 32, cursor(dirs))
    for kind in ('dep', 'device', 'channel', 'webchl', 'localchl'):
        save_ico(os.path.join(root, 'ico', kind + '.ico'), tree_icon(kind))
    png(os.path.join(root, 'Icon', 'timescale.png'), 389, 20, time_scale())
    png(os.path.join(root, 'Icon', 'channelset_closed.png'), 16, 16, channel_set_arrow(False))
    png(os.path.join(root, 'Icon', 'channelset_open.png'), 16, 16, channel_set_arrow(True))
    loading_gif(os.path.join(root, 'load.gif'))
    png(os.path.join(root, 'Icon', 'ruledelete.png'), 16, 16, delete_mark())
    png(os.path.join(root, 'Icon', 'videopause.png'), 16, 16, play_pause(True))
    png(os.path.join(root, 'Icon', 'videoplay.png'), 16, 16, play_pause(False))


if __name__ == '__main__':
    main()
