#pragma once
// The reference-size rectangles of the traffic pages and their fields in a module record.
#include <QList>

class QDrawWidget;
class QShapeRectangular;
struct IvsAnalyseModuleEntry;

// Appends rectangle to list and returns it. From the second rectangle on, every one (the first one too)
// keeps the first one's proportion.
QShapeRectangular* AppendReferSize(QList<QShapeRectangular*>& list, QShapeRectangular* rectangle);

// Centre and size of the entry's reference size i (0 <= i < its count): its ratio of the base size.
void ReadModuleReferSize(const IvsAnalyseModuleEntry& entry, int i, int centre[2], float size[2]);

// The rectangles as the entry's reference sizes, at most the ones it holds: the first one's size is the base
// size (its bits kept too) with ratio 1, every other one's ratio is its width over the first one's.
void WriteModuleReferSizes(QDrawWidget* canvas, const QList<QShapeRectangular*>& rectangles,
                           IvsAnalyseModuleEntry* entry);
