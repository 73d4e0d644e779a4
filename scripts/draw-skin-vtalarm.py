#!/usr/bin/env python3
"""Draws the intercom alarm pop-up's icon (resources/Skin/theme1/VideoTalk/Alarm/alarm.png, 34 x 30): a red
warning triangle with a door station's bell in it, with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-vtalarm.py
"""

from skinmodule import skin

poly, rrect, vgrad = skin.poly, skin.rrect, skin.vgrad


def alarm_icon():
    c = skin.Canvas(34, 30)
    c.paint(poly([(17, 1), (33, 29), (1, 29)]), (150, 24, 24, 255))
    c.paint(poly([(17, 3.4), (31, 28), (3, 28)]), vgrad(3, (244, 82, 70, 255), 28, (200, 36, 36, 255)))
    skin.bell(c, 17, 11, 14, skin.WHITE)
    return c


if __name__ == "__main__":
    alarm_icon().save("VideoTalk/Alarm/alarm.png")
