#!/usr/bin/env python3
"""Draws the pictures of the event configuration page's alarm-input list (resources/Skin/theme1/AlarmCtrl) with
the shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-schemepage.py

device.png (16 x 16) marks the device at the top of the list, alarm.png (16 x 16) each of its alarm inputs.
"""

from skinmodule import skin

SIZE = 16


def device():
    c = skin.Canvas(SIZE, SIZE)
    # A recorder seen from the front: a box with a row of lamps.
    c.paint(skin.minus(skin.rrect(1, 4, 15, 12, 1.5), skin.rrect(2.4, 5.4, 13.6, 10.6, 0.8)), skin.MUTED)
    c.paint(skin.rect(3.5, 7.2, 9, 8.8), skin.MUTED)
    c.paint(skin.circle(11.6, 8, 1.1), skin.ACCENT)
    c.paint(skin.union(skin.rect(3, 12, 4.6, 13.6), skin.rect(11.4, 12, 13, 13.6)), skin.MUTED)
    c.save("AlarmCtrl/device.png")


def alarm():
    c = skin.Canvas(SIZE, SIZE)
    # A contact input: a terminal with a lightning stroke.
    c.paint(skin.ring(8, 8, 6.2, 1.4), skin.MUTED)
    c.paint(skin.poly([(9.2, 2.8), (4.8, 8.8), (7.8, 8.8), (6.6, 13.2), (11.2, 7.0), (8.2, 7.0)]), skin.RED)
    c.save("AlarmCtrl/alarm.png")


if __name__ == "__main__":
    device()
    alarm()
