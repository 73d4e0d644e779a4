"""draw-skin.py's shapes and palette as the module `skin` for the other drawing scripts (its file name cannot be
imported directly); they import it from this folder, which python3 puts first on a script's module path."""

import importlib.util
import os

_location = importlib.util.spec_from_file_location(
    "skin", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-skin.py"))
skin = importlib.util.module_from_spec(_location)
_location.loader.exec_module(skin)
