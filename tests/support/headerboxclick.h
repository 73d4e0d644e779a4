#pragma once

#include <QTreeView>
#include <QtTest>

#include "lxgui/lxheaderview.h"

// Clicks the tick-all box that the library's header draws in column 0, as the operator does; false when
// the view's header is not the library's or shows no usable box.
inline bool ClickHeaderBox(QTreeView* view)
{
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(view->header());
    if (!header || !header->IsCheckBoxEnabled())
        return false;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->CheckBoxRect().center());
    return true;
}
