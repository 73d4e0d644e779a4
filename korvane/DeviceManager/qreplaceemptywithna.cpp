#include "DeviceManager/qreplaceemptywithna.h"

QReplaceEmptyWithNA::QReplaceEmptyWithNA(QObject* parent)
    : QListSortFilterProxyModel(parent)
    , m_columns{2, 1, 3, 4, 5, 6, 11}
{
}

QVariant QReplaceEmptyWithNA::data(const QModelIndex& index, int role) const
{
    const QVariant value = QListSortFilterProxyModel::data(index, role);
    if (role == Qt::DisplayRole && m_columns.contains(index.column()) && value.toString().isEmpty())
        return QStringLiteral("N/A");
    return value;
}
