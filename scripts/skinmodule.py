"""draw-skin.py's shapes and palette as the module `skin` for the other drawing scripts (its file name cannot be
imported directly), with the shapes more than one of them draws; they import it from this folder, which python3
puts first on a script's module path."""

import importlib.util
import os

_location = importlib.util.spec_from_file_location(
    "skin", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-skin.py"))
skin = importlib.util.module_from_spec(_location)
_location.loader.exec_module(skin)


def handset(c, col, x0, y0, s):
    """A telephone handset in the square (x0, y0, s): a curved grip between an ear and a mouth piece, as the
    intercom pictures draw it."""
    def p(u, v):
        return (x0 + u * s, y0 + v * s)
    c.paint(skin.polyline([p(0.24, 0.2), p(0.2, 0.38), p(0.28, 0.58), p(0.44, 0.74), p(0.62, 0.81),
                           p(0.8, 0.8)], 0.13 * s), col)
    c.paint(skin.circle(*p(0.27, 0.2), 0.12 * s), col)
    c.paint(skin.circle(*p(0.8, 0.76), 0.12 * s), col)
