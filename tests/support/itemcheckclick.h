#pragma once

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtTest>

// Clicks the check box of a cell as the operator does, on the indicator the view's style draws.
inline void ClickItemCheck(QTreeView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}
