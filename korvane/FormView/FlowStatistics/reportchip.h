#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "FormView/FlowStatistics/myflowstatisticsinfo.h"

// How both report pages put a line's legend chip up.

// Takes chip number index of the page's chips into the chips shown, at its place, connected once to the
// page's slots that remove, light and unlight the chip's line; null past the last chip, which shows nothing.
template <class Page>
MyFlowStatisticsInfo* TakeReportChip(Page* page, const QList<MyFlowStatisticsInfo*>& chips, int index,
                                     QList<MyFlowStatisticsInfo*>& shown, void (Page::*remove)(),
                                     void (Page::*light)(), void (Page::*unlight)())
{
    if (index < 0 || index >= chips.size())
        return nullptr;
    MyFlowStatisticsInfo* chip = chips.at(index);
    shown.insert(qMin(index, shown.size()), chip);
    // A chip shown again keeps one connection of each.
    QObject::connect(chip, &MyFlowStatisticsInfo::sgnClickClose, page, remove, Qt::UniqueConnection);
    QObject::connect(chip, &MyFlowStatisticsInfo::sgnHighLight, page, light, Qt::UniqueConnection);
    QObject::connect(chip, &MyFlowStatisticsInfo::sgnClearHighLight, page, unlight, Qt::UniqueConnection);
    return chip;
}

// The chip's colour, text (also its tool tip) and close button; shows it.
void ShowReportChip(MyFlowStatisticsInfo* chip, const QColor& color, const QString& text, bool closable);
