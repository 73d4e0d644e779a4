#!/usr/bin/env python3
"""Draws the intercom module's navigation icons (resources/Skin/theme1/VideoTalk/NavigationBar/): 24 x 24
pictures for monitoring, calls, announcements, record queries, residents' cards and management centres,
each as <name>-n.png (normal), -h.png (under the pointer) and -p.png (chosen), with the shapes and palette
of draw-skin.py:

    python3 scripts/draw-skin-vtmain.py
"""

from skinmodule import skin

rect, rrect, circle, ring, line, poly, union, minus = (skin.rect, skin.rrect, skin.circle, skin.ring, skin.line,
                                                       skin.poly, skin.union, skin.minus)
SIZE = 24


def monitor(c, col):
    # a door station: a tall panel with its camera eye and key pad
    c.paint(minus(rrect(6, 2, 18, 22, 2), rrect(7.6, 3.6, 16.4, 20.4, 1)), col)
    c.paint(ring(12, 7.5, 2.4, 1.2), col)
    for row in range(3):
        for column in range(3):
            c.paint(rect(8.8 + column * 2.4, 12 + row * 2.4, 10.2 + column * 2.4, 13.4 + row * 2.4), col)


def intercom(c, col):
    # a handset
    c.paint(line(7, 6, 17, 18, 3.2), col)
    c.paint(rrect(3, 3, 10, 9, 2), col)
    c.paint(rrect(14, 15, 21, 21, 2), col)


def announcement(c, col):
    # a loudspeaker with sound waves
    c.paint(rect(3, 9, 7, 15), col)
    c.paint(poly([(7, 9), (13, 4), (13, 20), (7, 15)]), col)
    c.paint(minus(ring(13, 12, 5, 1.4), rect(0, 0, 16, 24)), col)
    c.paint(minus(ring(13, 12, 8.5, 1.4), rect(0, 0, 16.5, 24)), col)


def query(c, col):
    # a magnifying glass over a list
    c.paint(rect(3, 4, 14, 5.5), col)
    c.paint(rect(3, 8, 10, 9.5), col)
    c.paint(rect(3, 12, 8, 13.5), col)
    c.paint(ring(14.5, 13.5, 4.5, 1.8), col)
    c.paint(line(17.8, 16.8, 21.5, 20.5, 2.4), col)


def cards(c, col):
    # a card with a photo and two lines
    c.paint(minus(rrect(2, 5, 22, 19, 2), rrect(3.6, 6.6, 20.4, 17.4, 1)), col)
    c.paint(circle(8, 10, 2), col)
    c.paint(minus(rrect(4.8, 12.6, 11.2, 16.4, 2), rect(0, 16.4, SIZE, SIZE)), col)
    c.paint(rect(13, 9.5, 19, 11), col)
    c.paint(rect(13, 13, 18, 14.5), col)


def supervisor(c, col):
    # a desk console: a screen on a stand with a headset arc
    c.paint(minus(rrect(3, 4, 21, 16, 1.5), rect(4.8, 5.8, 19.2, 14.2)), col)
    c.paint(rect(11, 16, 13, 19), col)
    c.paint(rect(7, 19, 17, 20.6), col)
    c.paint(circle(12, 10, 2.2), col)


ICONS = {
    "Monitor": monitor,
    "Intercom": intercom,
    "Announcement_check": announcement,
    "Query": query,
    "CardManager_check": cards,
    "Supervisor": supervisor,
}

if __name__ == "__main__":
    for name, glyph in ICONS.items():
        for suffix, col in (("n", skin.MUTED), ("h", skin.TEXT), ("p", skin.ACCENT)):
            c = skin.Canvas(SIZE, SIZE)
            glyph(c, col)
            c.save("VideoTalk/NavigationBar/%s-%s.png" % (name, suffix))
