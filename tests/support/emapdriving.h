#pragma once

#include <QPointF>

#include "meridlogic/meridlogicrecords.h"
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QEmapView;
class QGraphicsView;
class QRealMonitorDlg;
class QtEmapEditDLG;
class graphicsItems;

// What an operator does on the map pages, for end-to-end tests.

// Draws a floor plan (rooms on a light ground, 960 x 640) into a PNG file; false when it was not written.
bool DrawFloorPlan(const QString& path);
// When the next menu shows, records its entries (when asked) and chooses the one with that text, or closes
// the menu without one. The menu may show only after other events of the click: the check runs on every
// turn of the event loop.
void ChooseInNextMenu(const QString& entry, QStringList* offered = nullptr);
// "New Map" on the first node of a live-view device tree, the add-map dialog answered with the name and the
// picture; the register's entry of the only map once it is there (id -1 when it did not come within 5 s).
MeridLogic::EmapInfo_t NewMapOnTree(QAbstractItemView* tree, const QString& name, const QString& picturePath);
// The map editor shown now; null when none.
QtEmapEditDLG* ShownEmapEditor();
// Drags a node of the editor's device tree over its map and drops it at the map point; whether it was taken.
bool DropTreeNodeOnMap(QtEmapEditDLG* editor, int kind, qint64 id, const QPointF& at);
// The map of that name double-clicked in the live-view page's tree opens in its window 0; its view, or
// null when it did not come up within 10 s.
QEmapView* OpenMapInLiveView(QRealMonitorDlg* page, const QString& mapName);
// The operator's right click on a map item's icon, as the pointer gives it.
void RightClickIcon(QGraphicsView* view, graphicsItems* item);
