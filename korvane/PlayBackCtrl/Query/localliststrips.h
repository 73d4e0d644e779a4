#pragma once

#include <QString>

class PixmapButtonEx;
class QWidget;
namespace LXGUI {
class LXSearchEdit;
}

// The tool row the local record and picture lists share: three 18 x 18 buttons drawn from skin strips and
// a search field of fixed width.
PixmapButtonEx* MakeListToolButton(QWidget* parent, const QString& name, bool checkable);
LXGUI::LXSearchEdit* MakeListSearchEdit(QWidget* parent);
// Cuts the state images of the thumbnail, list and refresh buttons from their strips.
void CutListStrips(PixmapButtonEx* thumbnail, PixmapButtonEx* fileList, PixmapButtonEx* refresh);
