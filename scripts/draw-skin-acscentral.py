#!/usr/bin/env python3
"""Draws the 16 x 16 node icons of the centralized controller tree, online and offline: master controller,
sub-controller and reader under resources/Skin/theme1/ACS/DeviceTree/, door under
resources/MeridModelRes/Images/TreeIcon/, and the 20 x 20 close mark of a small group
(ACS/DeviceTree/SmallGroupClose.png), with the shapes and palette of draw-skin.py:

    python3 scripts/draw-skin-acscentral.py
"""

import os

from skinmodule import skin

rect, rrect, circle, line, union = skin.rect, skin.rrect, skin.circle, skin.line, skin.union
GREEN = (46, 204, 113, 255)
GREY = (110, 116, 124, 255)
SIZE = 16
TREE_ICONS = os.path.join("..", "..", "MeridModelRes", "Images", "TreeIcon")


def master(c, col, led):
    # A rack box with two status lights and a base line.
    c.paint(rrect(1.5, 3, 14.5, 12, 1.5), col)
    c.paint(rrect(2.8, 4.3, 13.2, 10.7, 1), skin.BG_PANEL)
    c.paint(union(circle(5, 7.5, 1.3), circle(8.5, 7.5, 1.3)), led)
    c.paint(rect(4, 13, 12, 14.2), col)


def sub_controller(c, col, led):
    # A smaller box hanging from a line.
    c.paint(rect(7.4, 1, 8.6, 5), col)
    c.paint(rrect(3, 5, 13, 13, 1.3), col)
    c.paint(rrect(4.2, 6.2, 11.8, 11.8, 0.8), skin.BG_PANEL)
    c.paint(circle(8, 9, 1.4), led)


def door(c, col, led):
    c.paint(union(rect(3, 1.5, 4.4, 15), rect(11.6, 1.5, 13, 15), rect(3, 1.5, 13, 2.9)), col)
    c.paint(rect(5, 3.5, 11, 15), skin.shade(col, 0.55))
    c.paint(circle(9.6, 9, 0.9), led)


def reader(c, col, led):
    # A card reader with the contactless waves above its light.
    c.paint(rrect(4, 1.5, 12, 14.5, 1.5), col)
    c.paint(rrect(5.2, 2.7, 10.8, 13.3, 1), skin.BG_PANEL)
    c.paint(union(line(6.5, 5, 9.5, 5, 1), line(6, 7, 10, 7, 1)), col)
    c.paint(circle(8, 10.5, 1.3), led)


def draw(name, glyph, online, folder="ACS/DeviceTree"):
    c = skin.Canvas(SIZE, SIZE)
    glyph(c, skin.TEXT if online else GREY, GREEN if online else skin.RED)
    c.save(os.path.join(folder, name + ".png"))


def close_mark():
    c = skin.Canvas(20, 20)
    c.paint(union(line(6, 6, 14, 14, 1.6), line(14, 6, 6, 14, 1.6)), skin.TEXT)
    c.save("ACS/DeviceTree/SmallGroupClose.png")


if __name__ == "__main__":
    close_mark()
    for online, state in ((True, "Online"), (False, "Offline")):
        draw("MasterControl" + state, master, online)
        draw("SubControl" + state, sub_controller, online)
        draw("Reader" + state, reader, online)
        draw("Door" + state, door, online, TREE_ICONS)
