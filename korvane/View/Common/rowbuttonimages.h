#pragma once

#include <QString>

#include "lxgui/lxtreeviewdata.h"

class PixmapButtonEx;
class QPixmap;

// The four state pictures (normal, under the pointer, pressed, disabled) of a table row's button, cut from a
// horizontal strip of square cells; a missing strip gives empty pictures.
LXGUI::LXPixmapStateMap RowButtonImages(const QString& stripPath);
// One cell of such a strip in all four states: the "off" face of an action that cannot be taken.
LXGUI::LXPixmapStateMap RowButtonOffImages(const QString& stripPath, int cell);
// Cell number cell of the strip, cut where the strip ends; empty past its end or for a missing strip.
QPixmap RowButtonImage(const QPixmap& strip, int cell);
// Hands the four state pictures to a picture button; its checked picture stays empty.
void SetRowButtonImages(PixmapButtonEx* button, const LXGUI::LXPixmapStateMap& images);
