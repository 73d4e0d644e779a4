#pragma once

#include <QList>

#include "View/Common/qlistsortfilterproxymodel.h"

// The device list's proxy: shows "N/A" in an empty cell of the columns that always have a value when the
// device has told it; the source model keeps the empty text.
class QReplaceEmptyWithNA : public QListSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QReplaceEmptyWithNA(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<int> m_columns;
};
