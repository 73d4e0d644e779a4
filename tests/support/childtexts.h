#pragma once

#include <QStandardItem>
#include <QStringList>

// The texts of an item's children, in row order; empty for a null item.
inline QStringList ChildTexts(const QStandardItem* item)
{
    QStringList texts;
    for (int row = 0; item && row < item->rowCount(); ++row)
        texts << item->child(row)->text();
    return texts;
}
