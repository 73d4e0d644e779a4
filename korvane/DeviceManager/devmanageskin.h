#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>

#include "lxgui/lxtreeviewdata.h"

class QWidget;

// The skin of the device pages: "./Skin/theme1/devmanage/", relative to the program folder (current).
namespace DevManageSkin {

QString ImagePath(const QString& fileName);
// Applies the style sheet of that folder to the widget; a missing file leaves the widget as it is.
void ApplyStyleSheet(QWidget* widget, const QString& fileName);
// The four 18 x 18 state frames of a strip image; frame k at x = 18 k. A missing file gives null frames.
QVariant StateFrames(const QString& fileName);
// All four states showing the one frame (the disabled look uses frame 3).
QVariant SingleFrame(const QString& fileName, int frame);
// One square of a strip image.
QPixmap Frame(const QString& fileName, int x, int size);

} // namespace DevManageSkin
