#!/usr/bin/env python3
"""Draws the pictures of the intercom monitoring page (resources/Skin/theme1/VideoTalk/Monitor/) with the shapes
and palette of draw-skin.py and the window-bar glyphs of draw-skin-real.py:

    python3 scripts/draw-skin-vtmonui.py

- The window context menu's icons: strips of 16 x 16 frames (normal, hover, pressed, disabled, and a fifth
  "on" frame where the entry has one; the menu cuts the frame at x 0 or 64, VoiceOn.png at x 32):
  Close.png, Talk.png, Capture.png, VoiceOff.png, VoiceOn.png, Record.png.
- The bottom bar's 18 x 18 buttons, one picture per state (name, name_h hover, name_p pressed, name_d
  disabled): BtnShout, BtnStopShout, BtnUnlock, BtnFullScreen. VideoTalkMonitor.css uses them.
"""

import importlib.util
import os

from skinmodule import skin

_real_location = importlib.util.spec_from_file_location(
    "skinreal", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-skin-real.py"))
real = importlib.util.module_from_spec(_real_location)
_real_location.loader.exec_module(real)

Canvas, rect, line, poly, union = skin.Canvas, skin.rect, skin.line, skin.poly, skin.union
rrect, ring, minus = skin.rrect, skin.ring, skin.minus

FOLDER = "VideoTalk/Monitor/"
WIN_STATES = real.WIN_STATES
ON = real.ON


def w_record_on(c, col):
    # The recording frame: the dot turns red inside the ring of the state colour.
    c.paint(ring(8, 8, 6, 1.5), col)
    c.paint(skin.circle(8, 8, 3.4), skin.RED)


def record_strip():
    strip = real.win_strip(real.w_record, WIN_STATES)
    c = Canvas(real.WIN * 5, real.WIN)
    c.blit(strip, 0, 0)
    cell = Canvas(real.WIN, real.WIN)
    w_record_on(cell, ON)
    c.blit(cell, real.WIN * 4, 0)
    return c


def draw_menu_icons():
    real.win_strip(real.w_close, WIN_STATES).save(FOLDER + "Close.png")
    real.win_strip(real.w_talk, WIN_STATES + [ON]).save(FOLDER + "Talk.png")
    real.win_strip(real.w_capture, WIN_STATES).save(FOLDER + "Capture.png")
    real.win_strip(real.w_voice_off, WIN_STATES).save(FOLDER + "VoiceOff.png")
    real.win_strip(real.w_voice_on, WIN_STATES).save(FOLDER + "VoiceOn.png")
    record_strip().save(FOLDER + "Record.png")


# --- the bottom bar: 18 x 18, one picture per state -----------------------------------------------------
BTN = 18
BTN_STATES = [("", skin.MUTED), ("_h", skin.TEXT), ("_p", skin.ACCENT), ("_d", skin.DISABLED)]


def b_shout(c, col):
    c.paint(poly([(2, 7), (5.5, 7), (12.5, 2.5), (12.5, 15.5), (5.5, 11), (2, 11)]), col)
    c.paint(rect(14, 7.8, 16.6, 10.2), col)


def b_stop_shout(c, col):
    c.paint(poly([(2, 7), (5.5, 7), (11, 3.5), (11, 14.5), (5.5, 11), (2, 11)]), col)
    c.paint(union(line(12.3, 6.3, 16.5, 11.7, 1.5), line(16.5, 6.3, 12.3, 11.7, 1.5)), col)


def b_unlock(c, col):
    c.paint(rrect(3.5, 8, 14.5, 16, 1.5), col)
    c.paint(minus(ring(9, 7, 4, 1.6), rect(9, 7, 18, 18)), col)
    c.paint(rect(4.6, 6.5, 6.3, 8.2), col)


def b_full_screen(c, col):
    arms = [
        [(2, 2), (7, 2), (7, 3.6), (3.6, 3.6), (3.6, 7), (2, 7)],
        [(16, 2), (11, 2), (11, 3.6), (14.4, 3.6), (14.4, 7), (16, 7)],
        [(2, 16), (7, 16), (7, 14.4), (3.6, 14.4), (3.6, 11), (2, 11)],
        [(16, 16), (11, 16), (11, 14.4), (14.4, 14.4), (14.4, 11), (16, 11)],
    ]
    c.paint(union(*[poly(a) for a in arms]), col)


def draw_bottom_bar():
    for name, glyph in [("BtnShout", b_shout), ("BtnStopShout", b_stop_shout), ("BtnUnlock", b_unlock),
                        ("BtnFullScreen", b_full_screen)]:
        for suffix, col in BTN_STATES:
            c = Canvas(BTN, BTN)
            glyph(c, col)
            c.save(FOLDER + name + suffix + ".png")


if __name__ == "__main__":
    draw_menu_icons()
    draw_bottom_bar()
