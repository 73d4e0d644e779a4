#!/usr/bin/env python3
"""Draws the delete button of the monitor plans' schedule editor (resources/Skin/theme1/MonitorTask) with the
shapes and palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-dayplan.py

del_n.png and del_h.png are the 18 x 18 delete button of an interval row, normal and under the pointer.
"""

from skinmodule import skin

SIZE = 18


def delete_button(name, ring, cross):
    c = skin.Canvas(SIZE, SIZE)
    c.paint(skin.circle(9, 9, 8), ring)
    c.paint(skin.union(skin.line(5.8, 5.8, 12.2, 12.2, 1.8), skin.line(12.2, 5.8, 5.8, 12.2, 1.8)), cross)
    c.save("MonitorTask/" + name)


if __name__ == "__main__":
    delete_button("del_n.png", skin.EDGE, skin.TEXT)
    delete_button("del_h.png", skin.RED, skin.WHITE)
