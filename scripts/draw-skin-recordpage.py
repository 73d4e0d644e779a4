#!/usr/bin/env python3
"""Draws the pictures of the device record page under the names it reads: the record-type icons of its result
list (playback/Icon_*.png, the same 16 x 16 glyphs as the query panel's type list) and the idle picture of a
window that holds records (playback/Local_Record_def.png, the local list's record preview).

    python3 scripts/draw-skin-recordpage.py
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    location = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(location)
    location.loader.exec_module(module)
    return module


query = load("draw-skin-query")
local = load("draw-skin-localquery")

# The query panel's glyph of each record type, saved under the result list's name.
RENAMED = {
    "playback/Normal.png": "playback/Icon_Normal.png",
    "playback/Alarm.png": "playback/Icon_Alarm.png",
    "playback/MotionDetect.png": "playback/Icon_Motion_Detection.png",
    "playback/Intelligent.png": "playback/Icon_Intelligent.png",
    "playback/Card.png": "playback/Icon_carID.png",
}

if __name__ == "__main__":
    save = query.skin.Canvas.save
    query.skin.Canvas.save = lambda canvas, rel: save(canvas, RENAMED[rel])
    query.record_icons()
    query.skin.Canvas.save = save
    local.record_preview().save("playback/Local_Record_def.png")
