#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

AcsStandardItemModel::AcsStandardItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

QVariant AcsStandardItemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QStandardItemModel::data(index, role);
}
