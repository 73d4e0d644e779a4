#include "View/Common/qlistsortfilterproxymodel.h"

#include <QCursor>
#include <QToolTip>

namespace {
// The four parts of a dotted IPv4 address, or false.
bool IpParts(const QString& text, quint32 parts[4])
{
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (pieces.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = pieces[i].toUInt(&ok);
        if (!ok || value > 255)
            return false;
        parts[i] = value;
    }
    return true;
}
} // namespace

QListSortFilterProxyModel::QListSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

QVariant QListSortFilterProxyModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole) {
        const QString text = QSortFilterProxyModel::data(index, Qt::DisplayRole).toString();
        if (!text.isEmpty())
            QToolTip::showText(QCursor::pos(), text);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool QListSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.column() != right.column())
        return false;
    const int count = left.data(KeyCountRole).toInt();
    if (count != right.data(KeyCountRole).toInt())
        return false;
    const bool ipKind = left.data(KeyKindRole).toString() == QLatin1String("IP");
    for (int i = 0; i < count; ++i) {
        const QString a = left.data(FirstKeyRole + i).toString();
        const QString b = right.data(FirstKeyRole + i).toString();
        if (a == b)
            continue;
        if (ipKind) {
            quint32 pa[4];
            quint32 pb[4];
            const bool ia = IpParts(a, pa);
            const bool ib = IpParts(b, pb);
            if (ia != ib)
                return ia;
            if (ia) {
                for (int p = 0; p < 4; ++p) {
                    if (pa[p] != pb[p])
                        return pa[p] < pb[p];
                }
                continue;
            }
        }
        // Byte order of the local 8-bit form.
        return a.toLocal8Bit() < b.toLocal8Bit();
    }
    return false;
}
