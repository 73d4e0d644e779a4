#!/usr/bin/env python3
"""Draws the images of the login skin (resources/Skin/theme1/login) with the shapes and palette of
draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-login-skin.py
"""

import importlib.util
import math
import os

_skin_module_location = importlib.util.spec_from_file_location(
    "draw_skin", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-skin.py"))
sk = importlib.util.module_from_spec(_skin_module_location)
_skin_module_location.loader.exec_module(sk)

W, H = 760, 480


def background():
    c = sk.Canvas(W, H)
    c.paint(sk.rrect(0, 0, W, H, 8), sk.BORDER)
    c.paint(sk.rrect(1, 1, W - 1, H - 1, 7), sk.EDGE)
    c.paint(sk.rrect(2, 2, W - 2, H - 2, 6), sk.vgrad(2, (36, 41, 48, 255), H - 2, (20, 23, 27, 255)))

    # A faint floor of surveillance grid lines fading towards the top.
    def grid_color(x, y):
        a = max(0.0, min(1.0, (y - 250) / 230.0)) * 36
        return (0, 176, 255, a)

    lines = []
    for k in range(-12, 13):
        x_bottom = W / 2 + k * 70
        lines.append(sk.line(W / 2 + k * 18, 250, x_bottom, H, 1.0))
    for y in (300, 338, 384, 440):
        lines.append(sk.line(2, y, W - 2, y, 1.0))
    c.paint(sk.union(*lines), grid_color, (2, 250, W - 2, H - 2))

    # A soft glow behind the form.
    def glow(x, y):
        d = math.hypot((x - W / 2) / 1.6, y - 250)
        a = max(0.0, 1.0 - d / 260.0) ** 2 * 60
        return (0, 120, 200, a)

    c.paint(sk.rrect(2, 2, W - 2, H - 2, 6), glow, (2, 2, W - 2, H - 2))
    # Lens rings around the product mark's lens.
    x0, y0 = int(W / 2 - 63), 30
    c.paint(sk.ring(x0 + 19, y0 + 22.5, 22, 1.0), (0, 176, 255, 70))
    c.paint(sk.ring(x0 + 19, y0 + 22.5, 30, 0.8), (0, 176, 255, 35))
    sk.draw_logo(c, x0, y0)
    c.save("login/bg.png")


def icon(glyph, col, name, size=20):
    c = sk.Canvas(size, size)
    sub = sk.Canvas(14, 14)
    glyph(sub, col)
    c.blit(sub, (size - 14) // 2, (size - 14) // 2)
    c.save("login/" + name)


def clear_button(col, name):
    c = sk.Canvas(20, 20)
    c.paint(sk.circle(10, 10, 7), col)
    c.paint(sk.union(sk.line(7, 7, 13, 13, 1.6), sk.line(13, 7, 7, 13, 1.6)), (20, 23, 27, 255))
    c.save("login/" + name)


def close_button(col, name):
    c = sk.Canvas(12, 12)
    c.paint(sk.union(sk.line(1.5, 1.5, 10.5, 10.5, 1.6), sk.line(10.5, 1.5, 1.5, 10.5, 1.6)), col)
    c.save("login/" + name)


def check_box(on, name):
    c = sk.Canvas(16, 16)
    c.paint(sk.rrect(1, 1, 15, 15, 2.5), sk.ACCENT if on else sk.EDGE)
    c.paint(sk.rrect(2, 2, 14, 14, 1.8), sk.ACCENT if on else (21, 24, 28, 255))
    if on:
        c.paint(sk.polyline([(4.2, 8.2), (6.9, 10.9), (11.8, 5.2)], 1.8), sk.WHITE)
    c.save("login/" + name)


def input_box(fill, edge, name):
    c = sk.Canvas(200, 40)
    c.paint(sk.rrect(0, 0, 200, 40, 4), edge)
    c.paint(sk.rrect(1, 1, 199, 39, 3), fill)
    c.save("login/" + name)


def tip_icon():
    c = sk.Canvas(16, 16)
    c.paint(sk.circle(8, 8, 7.5), sk.ACCENT)
    c.paint(sk.rect(7.1, 6.5, 8.9, 12.5), sk.WHITE)
    c.paint(sk.circle(8, 4.2, 1.1), sk.WHITE)
    c.save("login/tip.png")


def main():
    background()
    icon(sk.g_user, sk.MUTED, "user.png")
    icon(sk.g_user, sk.ACCENT, "user_hover.png")
    icon(sk.g_lock, sk.MUTED, "pwd.png")
    icon(sk.g_lock, sk.ACCENT, "pwd_hover.png")
    clear_button(sk.MUTED, "clear.png")
    clear_button(sk.TEXT, "clear_hover.png")
    close_button(sk.MUTED, "close.png")
    close_button(sk.RED, "close_hover.png")
    check_box(False, "check_off.png")
    check_box(True, "check_on.png")
    input_box((21, 24, 28, 255), sk.EDGE, "input_nomal.png")
    input_box((30, 33, 38, 255), (46, 50, 56, 255), "input_disable.png")
    tip_icon()


if __name__ == "__main__":
    main()
