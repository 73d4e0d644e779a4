#pragma once

#include <QStandardItemModel>

// The item model of the access-control list pages: every cell is shown centred.
class AcsStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    AcsStandardItemModel(int rows, int columns, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
