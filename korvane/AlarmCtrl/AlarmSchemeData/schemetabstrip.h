#pragma once

#include <QList>
#include <QPair>

class QAbstractButton;
class QButtonGroup;
class QWidget;

// The tab strip of the scheme editors (the general one and the access-control one): tabs sit on the
// bottom edge of their container, each overlapping its right-hand neighbour, the open one above all;
// only the page of the checked tab is shown.
namespace SchemeTabStrip {
void Layout(QButtonGroup* tabs, int bottom);
void ShowCheckedPage(const QList<QPair<QAbstractButton*, QWidget*>>& pages);
} // namespace SchemeTabStrip
