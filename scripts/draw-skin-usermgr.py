#!/usr/bin/env python3
"""Draws the user management images of the dark skin (resources/Skin/theme1/UserMgr) with the shapes and
palette of draw-skin.py. Run it once after changing a drawing and commit the PNGs with it:

    python3 scripts/draw-skin-usermgr.py
"""

from skinmodule import skin

Canvas, rect, rrect, circle, line, union, minus = (skin.Canvas, skin.rect, skin.rrect, skin.circle, skin.line,
                                                   skin.union, skin.minus)


def person(c, col, x, y, k):
    """Head and shoulders with the top-left of its k-scaled 12 x 12 box at (x, y)."""
    c.paint(circle(x + 6 * k, y + 3.6 * k, 2.8 * k), col)
    c.paint(minus(rrect(x + 1 * k, y + 7.6 * k, x + 11 * k, y + 14 * k, 4 * k), rect(0, y + 12 * k, 99, 99)), col)


def g_user(c, col):
    person(c, col, 2, 1.5, 1.0)


def g_role(c, col):
    # The group a role stands for: a second person behind the first.
    person(c, col, 6, 0.5, 0.8)
    c.paint(circle(6.3, 6.6, 3.6), (0, 0, 0, 0))
    person(c, col, 0.5, 3, 0.85)


def g_plus(c, col):
    c.paint(union(rect(13, 10, 14.6, 17), rect(10.3, 12.7, 17.3, 14.3)), col)


def g_add_user(c, col):
    person(c, col, 1, 1, 1.05)
    g_plus(c, skin.ACCENT)


def g_add_role(c, col):
    person(c, col, 6.5, 0.5, 0.8)
    person(c, col, 0.5, 3, 0.85)
    g_plus(c, skin.ACCENT)


def g_delete(c, col):
    c.paint(rect(3, 4, 15, 5.6), col)
    c.paint(rect(7, 2, 11, 4), col)
    c.paint(minus(rrect(4.5, 6, 13.5, 16, 1.5), union(rect(7.2, 8, 8.2, 14), rect(9.8, 8, 10.8, 14))), col)


def g_edit(c, col):
    c.paint(line(5, 13, 13.2, 4.8, 3.0), col)
    c.paint(skin.poly([(2.6, 15.4), (3.4, 11.8), (6.2, 14.6)]), col)


def main():
    # Tree rows: the first frame for enabled rows, the third for disabled ones (the middle one is spare).
    skin.strip(16, g_role, [skin.ACCENT, skin.TEXT, skin.DISABLED]).save("UserMgr/TreeRole.png")
    skin.strip(16, g_user, [skin.ACCENT, skin.TEXT, skin.DISABLED]).save("UserMgr/TreeUser.png")
    for name, glyph in (("AddRole", g_add_role), ("AddUser", g_add_user), ("Delete", g_delete), ("Edit", g_edit)):
        c = Canvas(18, 18)
        glyph(c, skin.TEXT)
        c.save("UserMgr/%s.png" % name)
    # Row button of the access-control lists: four 18 x 18 frames, normal, hover, pressed, disabled.
    skin.strip(18, g_add_user, [skin.MUTED, skin.TEXT, skin.ACCENT, skin.DISABLED]).save("UserMgr/ListAddUser.png")


if __name__ == "__main__":
    main()
