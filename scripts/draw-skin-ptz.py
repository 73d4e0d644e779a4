#!/usr/bin/env python3
"""Draws the PTZ control images of the dark skin (resources/Skin/theme1/real/ptz) with the shapes and palette
of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-ptz.py

PTZ_bg.png is the direction pad (120 x 120: a ring from radius 23 to 58 around a dead centre); PTZ_*.png
the arrow drawn on it, pointing up, one file per state. The 18 x 18 buttons are strips of four cells
(normal, hover, pressed, disabled); PTZ_Position_* and enter_* are the 42 x 42 centre buttons of the pad.

The dialogs around the panel read vudeve/close.png (five 15 x 15 cells), vudeve/tab_header.png (a 50 x 19
caption tab at its top left), real/preset_btn.png (five 71 x 24 cells, 72 apart: normal, hover, pressed,
disabled, checked) and the sheet vudeve/ptz.png, whose 24 x 24 cells in rows of four states sit where the
tables' row buttons cut them (Add at y 24, Delete at y 342), whose speed-dome list marks sit at (0, 1096)
(tick) and (96, 0) (cross), the calibration tables' confirm button right of the tick (24, 48 and 72 at
y 1096: normal and hover, pressed, disabled) and whose 180 x 27 query button looks sit at
y 264 (normal) and y 291 (pressed). The right bar's Link/Fish switch is real/slider_* (linked) and
real/slider_check_* (fisheye alone), 40 x 16, one file per state.

The function strip under the pad (cruise, preset, scan, pattern...) reads 18 x 18 buttons: strips of four
cells (normal, hover, pressed, disabled) cut at a quarter of their width. poweron.png also gives its pressed
cell to the stop buttons, and scan_left.png / stop_pattern.png are cut only that way: an 18-pixel cell with
its right and bottom edges included (19 x 19). Those two carry one clear pixel column and row past their
fourth cell so that its cut stays inside the image, and every glyph keeps clear of its cell's first and
last column so that the extra column a cut takes from its neighbour is empty. The new-cruise dialog's
Add / Modify pair is real/left.png and real/right.png: five 43 x 24 cells (normal, hover, pressed, disabled,
checked) of a split button, rounded on the outer side only; the caption is drawn over them.
"""

import math

from skinmodule import skin

Canvas, rect, line, poly, union = skin.Canvas, skin.rect, skin.line, skin.poly, skin.union
circle, ring, minus, rrect, polyline = skin.circle, skin.ring, skin.minus, skin.rrect, skin.polyline

DIR = "real/ptz/"
STATES = [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]
STATE_NAMES = ["normal", "hover", "pressed", "disabled"]


def pad():
    c = Canvas(120, 120)
    c.paint(circle(60, 60, 59), skin.BORDER)
    c.paint(circle(60, 60, 58), skin.BG_TITLE)
    c.paint(ring(60, 60, 58, 1.2), skin.EDGE)
    c.paint(circle(60, 60, 23), skin.BG_PANEL)
    c.paint(ring(60, 60, 23, 1.2), skin.EDGE)
    c.save(DIR + "PTZ_bg.png")
    for name, col in (("normal", skin.MUTED), ("hover", skin.TEXT), ("pressed", skin.ACCENT),
                      ("disable", skin.DISABLED)):
        a = Canvas(16, 11)
        a.paint(poly([(8, 0.5), (15.5, 10.5), (0.5, 10.5)]), col)
        a.save(DIR + "PTZ_%s.png" % name)


def centre_button(prefix, glyph):
    for name, col in zip(STATE_NAMES, STATES):
        c = Canvas(42, 42)
        c.paint(circle(21, 21, 20.5), skin.BORDER)
        c.paint(circle(21, 21, 19.5), skin.BG_PANEL)
        c.paint(ring(21, 21, 19.5, 1.4), col)
        glyph(c, col)
        c.save(DIR + "%s_%s.png" % (prefix, name))


def g_position(c, col):
    c.paint(ring(21, 21, 9, 1.6), col)
    c.paint(union(line(21, 8, 21, 15, 1.6), line(21, 27, 21, 34, 1.6), line(8, 21, 15, 21, 1.6),
                  line(27, 21, 34, 21, 1.6)), col)


def g_enter(c, col):
    c.paint(union(line(13, 22, 19, 28, 2.2), line(19, 28, 30, 15, 2.2)), col)


def plus(c, col):
    c.paint(union(line(9, 13, 16, 13, 1.5), line(12.5, 9.5, 12.5, 16.5, 1.5)), col)


def minus_sign(c, col):
    c.paint(line(9, 13, 16, 13, 1.5), col)


def g_zoom(sign):
    def draw(c, col):
        c.paint(ring(7, 7, 5.5, 1.5), col)
        c.paint(line(11, 11, 15, 15, 1.8), col)
        c.paint(union(line(4.5, 7, 9.5, 7, 1.4), *( [line(7, 4.5, 7, 9.5, 1.4)] if sign > 0 else [])), col)
    return draw


def g_focus(sign):
    def draw(c, col):
        c.paint(union(line(2, 2, 6, 2, 1.4), line(2, 2, 2, 6, 1.4), line(12, 12, 12, 8, 1.4),
                      line(12, 12, 8, 12, 1.4)), col)
        (plus if sign > 0 else minus_sign)(c, col)
    return draw


def g_aperture(sign):
    def draw(c, col):
        c.paint(ring(7, 7, 5.5, 1.4), col)
        c.paint(circle(7, 7, 2), col)
        (plus if sign > 0 else minus_sign)(c, col)
    return draw


def g_menu(c, col):
    c.paint(union(rect(3, 4, 15, 5.6), rect(3, 8.2, 15, 9.8), rect(3, 12.4, 15, 14)), col)


def g_menu_back(c, col):
    c.paint(union(line(4, 9, 9, 4, 1.6), line(4, 9, 9, 14, 1.6), line(4, 9, 15, 9, 1.6)), col)


def g_mouse(c, col):
    c.paint(minus(skin.rrect(5, 2, 13, 16, 4), skin.rrect(6.4, 3.4, 11.6, 14.6, 2.6)), col)
    c.paint(line(9, 4, 9, 8, 1.4), col)


def g_up(c, col):
    c.paint(poly([(9, 5), (15, 12), (3, 12)]), col)


def g_down(c, col):
    c.paint(poly([(3, 6), (15, 6), (9, 13)]), col)


def strips():
    items = {"Menu.png": g_menu, "Menu2.png": g_menu_back, "Mouse.png": g_mouse,
             "ZoomInc.png": g_zoom(1), "ZoomDec.png": g_zoom(-1), "FocusInc.png": g_focus(1),
             "FocusDec.png": g_focus(-1), "ApertureInc.png": g_aperture(1), "ApertureDec.png": g_aperture(-1),
             "up.png": g_up, "down.png": g_down}
    for name, glyph in items.items():
        skin.strip(18, glyph, STATES).save(DIR + name)


# Fills and borders of the skin's push buttons (vudeve/button.png): normal, hover, pressed, disabled, checked.
BUTTON_FILLS = [(47, 52, 60, 255), (58, 65, 75, 255), (11, 109, 220, 255), (36, 40, 46, 255), (0, 150, 235, 255)]
BUTTON_BORDERS = [(70, 77, 87, 255), (0, 176, 255, 255), (0, 176, 255, 255), (52, 57, 64, 255), (0, 176, 255, 255)]


def dialog_parts():
    close = Canvas(75, 15)
    looks = [((176, 182, 190, 255), None), ((255, 255, 255, 255), (226, 54, 54, 255)),
             ((255, 255, 255, 255), (170, 30, 30, 255)), (skin.DISABLED, None),
             ((255, 255, 255, 255), (226, 54, 54, 255))]
    for i, (col, bg) in enumerate(looks):
        cell = Canvas(15, 15)
        if bg:
            cell.paint(rrect(0.5, 0.5, 14.5, 14.5, 2.5), bg)
        cell.paint(union(line(4.5, 4.5, 10.5, 10.5, 1.5), line(10.5, 4.5, 4.5, 10.5, 1.5)), col)
        close.blit(cell, i * 15, 0)
    close.save("vudeve/close.png")

    tab = Canvas(100, 19)
    for i, (fill, edge) in enumerate(((skin.BG_TITLE, skin.ACCENT), (skin.BG_PANEL, skin.EDGE))):
        cell = Canvas(50, 19)
        cell.paint(rrect(0, 0, 50, 22, 3), skin.EDGE)
        cell.paint(rrect(1, 1, 49, 22, 2.5), fill)
        cell.paint(rect(1, 17, 49, 19), edge)
        tab.blit(cell, i * 50, 0)
    tab.save("vudeve/tab_header.png")

    preset = Canvas(360, 24)
    for i in range(5):
        cell = Canvas(71, 24)
        cell.paint(rrect(0, 0, 71, 24, 3), BUTTON_BORDERS[i])
        cell.paint(rrect(1, 1, 70, 23, 2.5), BUTTON_FILLS[i])
        preset.blit(cell, i * 72, 0)
    preset.save("real/preset_btn.png")


def g_add(c, col):
    c.paint(ring(12, 12, 8, 1.5), col)
    c.paint(union(line(12, 8, 12, 16, 1.6), line(8, 12, 16, 12, 1.6)), col)


def g_delete(c, col):
    c.paint(union(rect(6, 6.5, 18, 8), rect(10, 4.5, 14, 6.5)), col)
    c.paint(minus(poly([(7.5, 9), (16.5, 9), (15.5, 19.5), (8.5, 19.5)]),
                  poly([(9, 10.5), (15, 10.5), (14.2, 18), (9.8, 18)])), col)
    c.paint(rect(11.3, 11.5, 12.7, 17), col)


def row_buttons(sheet, y, glyph):
    for i, col in enumerate(STATES):
        cell = Canvas(24, 24)
        if i in (1, 2):
            cell.paint(rrect(1, 1, 23, 23, 3), (255, 255, 255, 28) if i == 1 else (0, 176, 255, 40))
        glyph(cell, col)
        sheet.blit(cell, i * 24, y)


def g_sections(c, col):
    """Rows of a time table: the local NVR plan page's button that opens a day's time sections."""
    for y in (7, 12, 17):
        c.paint(rect(5, y - 1, 7.5, y + 1), col)
        c.paint(rect(9, y - 0.75, 19, y + 0.75), col)


def g_link(c, col):
    """Two chain links: the plan page's toggle that links a day to the others for a stroke."""
    c.paint(minus(rrect(3.5, 8.5, 13.5, 15.5, 3.5), rrect(5, 10, 12, 14, 2)), col)
    c.paint(minus(rrect(10.5, 8.5, 20.5, 15.5, 3.5), rrect(12, 10, 19, 14, 2)), col)


def link_toggles(sheet, y):
    """Normal, hover, pressed, disabled and checked; the checked toggle sits on an accent plate."""
    for i, col in enumerate(STATES + [skin.WHITE]):
        cell = Canvas(24, 24)
        if i in (1, 2):
            cell.paint(rrect(1, 1, 23, 23, 3), (255, 255, 255, 28) if i == 1 else (0, 176, 255, 40))
        if i == 4:
            cell.paint(rrect(1, 1, 23, 23, 3), skin.ACCENT_DARK)
        g_link(cell, col)
        sheet.blit(cell, i * 24, y)


def confirm_buttons(sheet, y):
    """The calibration tables' button that confirms a pending point, right of the plan mark on its row: one
    frame for normal and hover (the tables show the same look for both), then pressed and disabled."""
    for x, col, plate in ((24, skin.TEXT, None), (48, skin.ACCENT, (0, 176, 255, 40)), (72, skin.DISABLED, None)):
        cell = Canvas(24, 24)
        if plate:
            cell.paint(rrect(1, 1, 23, 23, 3), plate)
        cell.paint(polyline([(6.5, 12.5), (10.5, 16.5), (17.5, 8)], 2), col)
        sheet.blit(cell, x, y)


def plan_marks(sheet):
    """The speed-dome lists' marks: a tick for a speed dome with enough calibration points, a cross for one
    without."""
    tick = Canvas(24, 24)
    tick.paint(polyline([(6.5, 12.5), (10.5, 16.5), (17.5, 8)], 2), (0, 200, 120, 255))
    sheet.blit(tick, 0, 1096)
    confirm_buttons(sheet, 1096)
    cross = Canvas(24, 24)
    cross.paint(union(line(7.5, 7.5, 16.5, 16.5, 2), line(16.5, 7.5, 7.5, 16.5, 2)), skin.RED)
    sheet.blit(cross, 96, 0)


def sheet():
    c = Canvas(192, 1120)
    plan_marks(c)
    row_buttons(c, 24, g_add)
    row_buttons(c, 342, g_delete)
    row_buttons(c, 216, g_sections)
    link_toggles(c, 240)
    for y, i in ((264, 0), (291, 2)):
        piece = Canvas(180, 27)
        piece.paint(rrect(0, 0, 180, 27, 3), BUTTON_BORDERS[i])
        piece.paint(rrect(1, 1, 179, 26, 2.5), BUTTON_FILLS[i])
        c.blit(piece, 0, y)
    c.save("vudeve/ptz.png")


def link_switch():
    """The Link/Fish switch: the knob right on an accent track when linked, left on a grey one when not."""
    looks = {"normal": (1.0, True), "hover": (1.2, True), "press": (0.8, True), "dis": (1.0, False)}
    for prefix, linked in (("slider_", True), ("slider_check_", False)):
        for name, (f, enabled) in looks.items():
            c = Canvas(40, 16)
            track = (skin.ACCENT_DARK if linked else skin.EDGE) if enabled else skin.BG_TITLE
            c.paint(rrect(0.5, 0.5, 39.5, 15.5, 7.5), skin.shade(track, f))
            knob_x = 32 if linked else 8
            c.paint(circle(knob_x, 8, 6), skin.shade(skin.TEXT if enabled else skin.DISABLED, min(f, 1.0)))
            c.save("real/%s%s.png" % (prefix, name))


# --- the function strip under the pad ----------------------------------------------------------------


def g_power(c, col):
    # An open ring with a bar through the gap: on/off, the start of every function.
    gap = lambda x, y: y < 9 and abs(x - 9) < 2.6
    c.paint(minus(ring(9, 9.8, 6.2, 1.6), gap), col)
    c.paint(line(9, 2.5, 9, 9, 1.6), col)


def g_gear(c, col):
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(line(9 + 4.5 * math.cos(a), 9 + 4.5 * math.sin(a), 9 + 6.4 * math.cos(a),
                          9 + 6.4 * math.sin(a), 2.2))
    c.paint(minus(union(circle(9, 9, 5.4), *teeth), circle(9, 9, 2.2)), col)


def g_locate(c, col):
    c.paint(ring(9, 9, 6.5, 1.5), col)
    c.paint(circle(9, 9, 2.6), col)
    c.paint(union(line(9, 2, 9, 4.5, 1.5), line(9, 13.5, 9, 16, 1.5), line(2, 9, 4.5, 9, 1.5),
                  line(13.5, 9, 16, 9, 1.5)), col)


def g_ok(c, col):
    c.paint(polyline([(3.5, 9.5), (7.5, 13.5), (14.5, 4.5)], 2.2), col)


def g_back(c, col):
    # A return arrow: a hook from the right that comes back pointing left.
    c.paint(polyline([(6, 6.5), (12, 6.5)], 1.8), col)
    c.paint(minus(ring(12, 10.25, 3.75, 1.8), lambda x, y: x < 12), col)
    c.paint(line(12, 14, 6, 14, 1.8), col)
    c.paint(poly([(2, 6.5), (7, 2.5), (7, 10.5)]), col)


def g_trash(c, col):
    c.paint(union(rect(3, 4, 15, 5.5), rect(7, 2.2, 11, 4)), col)
    c.paint(minus(poly([(4.5, 6.5), (13.5, 6.5), (12.7, 16), (5.3, 16)]),
                  poly([(6, 8), (12, 8), (11.4, 14.5), (6.6, 14.5)])), col)
    c.paint(rect(8.3, 8.5, 9.7, 13.5), col)


def g_limit(left):
    # A bar with an arrow running into it: where a scan turns back.
    def draw(c, col):
        bar, tip, tail = (3, 4, 14.5) if left else (15, 14, 3.5)
        c.paint(rect(bar - 0.9, 3, bar + 0.9, 15), col)
        c.paint(line(tip + (3 if left else -3), 9, tail, 9, 1.8), col)
        c.paint(poly([(tip + (0.5 if left else -0.5), 9), (tip + (5.5 if left else -5.5), 4.5),
                      (tip + (5.5 if left else -5.5), 13.5)]), col)
    return draw


def g_record(c, col):
    c.paint(ring(9, 9, 6.5, 1.5), col)
    c.paint(circle(9, 9, 3.5), col if col == skin.DISABLED else skin.RED)


def g_stop(c, col):
    c.paint(ring(9, 9, 6.5, 1.5), col)
    c.paint(rrect(6, 6, 12, 12, 1), col)


def cut_cells(glyph):
    """Four 18-pixel cells read with the inclusive cut (19 x 19 each), so one clear column and row past the
    last cell."""
    c = Canvas(4 * 18 + 1, 18 + 1)
    c.blit(skin.strip(18, glyph, STATES), 0, 0)
    return c


def function_strip():
    for name, glyph in (("poweron.png", g_power), ("PTZ_Set.png", g_gear), ("Locate.png", g_locate),
                        ("ok.png", g_ok), ("back.png", g_back), ("Delete.png", g_trash),
                        ("scan_right.png", g_limit(False)), ("start_pattern.png", g_record)):
        skin.strip(18, glyph, STATES).save(DIR + name)
    cut_cells(g_limit(True)).save(DIR + "scan_left.png")
    cut_cells(g_stop).save(DIR + "stop_pattern.png")


def split_buttons():
    """real/left.png and real/right.png: the two halves of a split push button, five 43 x 24 states."""
    for name, left in (("left", True), ("right", False)):
        strip = Canvas(5 * 43, 24)
        for i in range(5):
            cell = Canvas(43, 24)
            # Drawn 6 pixels wider on the inner side, so that side comes out square and open.
            x0, x1 = (0, 49) if left else (-6, 43)
            cell.paint(rrect(x0, 0, x1, 24, 3), BUTTON_BORDERS[i])
            cell.paint(rrect(x0 + 1, 1, x1 - 1, 23, 2.5), BUTTON_FILLS[i])
            # The seam between the halves: one border line on the left half's inner edge.
            if left:
                cell.paint(rect(42, 0, 43, 24), BUTTON_BORDERS[i])
            strip.blit(cell, i * 43, 0)
        strip.save("real/%s.png" % name)


if __name__ == "__main__":
    pad()
    centre_button("PTZ_Position", g_position)
    centre_button("enter", g_enter)
    strips()
    dialog_parts()
    sheet()
    link_switch()
    function_strip()
    split_buttons()
