#!/usr/bin/env python3
"""Draws the button pictures of the alarm event table (resources/Skin/theme1/AlarmCtrl/) with the shapes and
palette of draw-skin.py: the handling-status button (16 x 16; an open ring while the alarm waits, a green disc
with a tick once handled; "_hover" lighter) and the picture and play buttons of the operation column
(18 x 18; "_n" normal, "_h" hover, "_p" pressed).

    python3 scripts/draw-skin-alarmtable.py
"""

from skinmodule import skin

ORANGE = (245, 160, 40, 255)
ORANGE_LIGHT = (255, 196, 100, 255)
GREEN = (60, 190, 110, 255)
GREEN_LIGHT = (100, 220, 145, 255)


def status_pictures():
    # Waiting: an orange ring with a clock hand.
    for name, col in (("handle_unhandled", ORANGE), ("handle_unhandled_hover", ORANGE_LIGHT)):
        c = skin.Canvas(16, 16)
        c.paint(skin.ring(8, 8, 6.5, 1.5), col)
        c.paint(skin.polyline([(8, 4.5), (8, 8.3), (10.8, 10)], 1.4), col)
        c.save("AlarmCtrl/%s.png" % name)
    # Handled: a green disc with a white tick.
    for name, col in (("handle_handled", GREEN), ("handle_handled_hover", GREEN_LIGHT)):
        c = skin.Canvas(16, 16)
        c.paint(skin.circle(8, 8, 7.2), col)
        c.paint(skin.polyline([(4.4, 8.2), (7, 10.8), (11.8, 5.4)], 1.8), skin.WHITE)
        c.save("AlarmCtrl/%s.png" % name)


def operation_pictures():
    looks = (("n", skin.MUTED), ("h", skin.ACCENT), ("p", skin.ACCENT_DARK))
    for suffix, col in looks:
        # Picture: a framed landscape with a sun.
        c = skin.Canvas(18, 18)
        c.paint(skin.minus(skin.rrect(1.5, 3, 16.5, 15, 2), skin.rect(3, 4.5, 15, 13.5)), col)
        c.paint(skin.poly([(3, 13.5), (7.5, 8), (10.5, 11.5), (12.5, 9.5), (15, 13.5)]), col)
        c.paint(skin.circle(12, 7, 1.4), col)
        c.save("AlarmCtrl/alarm_picture_%s.png" % suffix)
        # Play: a triangle in a ring.
        c = skin.Canvas(18, 18)
        c.paint(skin.ring(9, 9, 7.8, 1.4), col)
        c.paint(skin.poly([(7, 5.5), (13, 9), (7, 12.5)]), col)
        c.save("AlarmCtrl/alarm_play_%s.png" % suffix)


if __name__ == "__main__":
    status_pictures()
    operation_pictures()
