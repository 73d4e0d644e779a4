#!/usr/bin/env python3
"""Draws the live-view images of the dark skin (resources/Skin/theme1/real, .../playback) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-real.py

real/btn_bar.png is the bar strip of the video windows: one 20-pixel row per button, five 20 x 20 state cells
per row (normal, hover, pressed, disabled, checked at x 0, 20, 40, 60, 80). Rows not listed in BAR_ROWS stay
transparent until a button uses them.

real/window/ and VideoTalk/Monitor/ hold the buttons of the bar over a video window: strips of 16 x 16 frames
(normal, hover, pressed, disabled, and a fifth "on" frame where the button has one), or one picture per file.
"""

from skinmodule import skin

Canvas, rect, line, poly, union = skin.Canvas, skin.rect, skin.line, skin.poly, skin.union
rrect, circle, ring, minus, polyline = skin.rrect, skin.circle, skin.ring, skin.minus, skin.polyline

CELL = 20
# Normal, hover, pressed, disabled, checked.
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED, skin.ACCENT]
GREEN = (46, 204, 113, 255)


def g_close(c, col):
    c.paint(union(line(6, 6, 14, 14, 1.8), line(14, 6, 6, 14, 1.8)), col)


def g_resume(c, col):
    c.paint(poly([(7, 5), (7, 15), (15, 10)]), col)


def g_pause(c, col):
    c.paint(union(rect(6, 5, 8.6, 15), rect(11.4, 5, 14, 15)), col)


def g_stream_main(c, col):
    # A wide frame: the main stream.
    c.paint(minus(rect(3, 5, 17, 15), rect(4.6, 6.6, 15.4, 13.4)), col)
    c.paint(rect(6, 8.2, 14, 11.8), col)


def g_stream_sub(c, col):
    # A small frame: an assist stream.
    c.paint(minus(rect(5, 7, 15, 14), rect(6.6, 8.6, 13.4, 12.4)), col)
    c.paint(rect(3, 16, 17, 17.4), col)


# Row y -> glyph.
BAR_ROWS = {260: g_close, 280: g_resume, 300: g_pause, 420: g_stream_main, 440: g_stream_sub}

# --- the overlay bar of a video window: 16 x 16 frames ---------------------------------------------------
WIN = 16
WIN_STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
ON = skin.ACCENT
RED = skin.RED


def w_record(c, col):
    c.paint(ring(8, 8, 6, 1.5), col)
    c.paint(circle(8, 8, 3), col)


def w_recording(c, col):
    c.paint(ring(8, 8, 6, 1.5), col)
    c.paint(circle(8, 8, 3.4), RED)


def w_capture(c, col):
    c.paint(minus(rrect(1.5, 4.5, 14.5, 13.5, 1.5), rrect(3, 6, 13, 12, 1)), col)
    c.paint(rect(5, 2.8, 9, 4.6), col)
    c.paint(ring(8, 9, 2.8, 1.3), col)


def w_voice_on(c, col):
    c.paint(poly([(2, 6), (5, 6), (9, 2.5), (9, 13.5), (5, 10), (2, 10)]), col)
    c.paint(minus(ring(9, 8, 4.5, 1.2), rect(0, 0, 10.5, 16)), col)
    c.paint(minus(ring(9, 8, 6.8, 1.2), rect(0, 0, 11.5, 16)), col)


def w_voice_off(c, col):
    c.paint(poly([(2, 6), (5, 6), (9, 2.5), (9, 13.5), (5, 10), (2, 10)]), col)
    c.paint(union(line(10.5, 5.5, 14.5, 10.5, 1.4), line(14.5, 5.5, 10.5, 10.5, 1.4)), col)


def w_zoom(c, col):
    c.paint(ring(6.8, 6.8, 5, 1.5), col)
    c.paint(line(10.3, 10.3, 14.5, 14.5, 2), col)
    c.paint(union(rect(4.2, 6.1, 9.4, 7.5), rect(6.1, 4.2, 7.5, 9.4)), col)


def w_replay(c, col):
    c.paint(minus(ring(8, 8.5, 6, 1.5), poly([(8, 8.5), (1, 0), (1, 6)])), col)
    c.paint(poly([(0.8, 2.2), (5.6, 2.6), (2.4, 6.4)]), col)
    c.paint(union(rect(7.3, 5, 8.7, 9.2), rect(7.3, 8, 11, 9.4)), col)


def w_close(c, col):
    c.paint(union(line(4, 4, 12, 12, 1.8), line(12, 4, 4, 12, 1.8)), col)


def w_talk(c, col):
    c.paint(rrect(5.5, 1.5, 10.5, 10, 2.5), col)
    c.paint(minus(ring(8, 7.5, 5, 1.3), rect(0, 0, 16, 7.5)), col)
    c.paint(union(rect(7.3, 12, 8.7, 14.5), rect(5, 13.6, 11, 15)), col)


def w_shout(c, col):
    c.paint(poly([(1.5, 6), (4.5, 6), (11, 2), (11, 14), (4.5, 10), (1.5, 10)]), col)
    c.paint(rect(12.4, 6.8, 15, 9.2), col)


def w_unlock(c, col):
    c.paint(rrect(3, 7, 13, 14.5, 1.5), col)
    c.paint(minus(ring(8, 6, 3.6, 1.5), rect(8, 6, 16, 16)), col)
    c.paint(rect(4.4, 5.5, 5.9, 7.2), col)


def w_return(c, col):
    c.paint(polyline([(13, 13), (13, 7), (4, 7)], 1.6), col)
    c.paint(poly([(1.5, 7), (6, 3), (6, 11)]), col)


def win_strip(glyph, colors):
    c = Canvas(WIN * len(colors), WIN)
    for i, col in enumerate(colors):
        cell = Canvas(WIN, WIN)
        glyph(cell, col)
        c.blit(cell, i * WIN, 0)
    return c


def win_single(glyph, col):
    return win_strip(glyph, [col])


def draw_window_bar():
    win_single(w_recording, skin.TEXT).save("real/window/recording.png")
    for name, col in zip(["normal", "hover", "pressed", "disabled"], WIN_STATES):
        win_single(w_record, col).save("real/window/record_%s.png" % name)
    win_strip(w_capture, WIN_STATES).save("real/window/capture.png")
    win_strip(w_voice_on, WIN_STATES).save("real/window/voice_on.png")
    win_strip(w_voice_off, WIN_STATES).save("real/window/voice_off.png")
    win_strip(w_zoom, WIN_STATES).save("real/window/zoom.png")
    win_strip(w_replay, WIN_STATES).save("real/window/instant_replay.png")
    win_strip(w_close, WIN_STATES).save("real/window/close.png")
    # A fifth frame: the look while talking.
    win_strip(w_talk, WIN_STATES + [ON]).save("real/window/talk.png")
    win_strip(w_return, WIN_STATES).save("real/window/return.png")
    win_strip(w_shout, WIN_STATES + [ON]).save("VideoTalk/Monitor/Shout.png")
    win_strip(w_unlock, WIN_STATES).save("VideoTalk/Monitor/Unlock.png")


def draw_bar_strip():
    height = max(BAR_ROWS) + CELL
    c = Canvas(CELL * len(STATES), height)
    for y, glyph in BAR_ROWS.items():
        row = skin.strip(CELL, glyph, STATES)
        c.blit(row, 0, y)
    c.save("real/btn_bar.png")


def draw_record_fill():
    c = Canvas(8, 12)
    c.paint(rect(0, 0, 8, 12), GREEN)
    c.save("playback/color_green.png")


if __name__ == "__main__":
    draw_bar_strip()
    draw_record_fill()
    draw_window_bar()
