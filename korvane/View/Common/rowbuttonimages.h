#pragma once

#include <QString>

#include "lxgui/lxtreeviewdata.h"

// The four state pictures (normal, under the pointer, pressed, disabled) of a table row's button, cut from a
// horizontal strip of square cells; a missing strip gives empty pictures.
LXGUI::LXPixmapStateMap RowButtonImages(const QString& stripPath);
