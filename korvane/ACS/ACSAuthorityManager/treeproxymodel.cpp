#include "ACS/ACSAuthorityManager/treeproxymodel.h"

#include <cstring>
#include <string>

#include <QRegExp>

#include "wkl/dcharsetconv.h"

namespace AccessControlUI {

namespace {
constexpr int kRoleId = 1057;
constexpr int kRoleKind = 1058;
constexpr unsigned kKindSubController = 1;

bool IsSubControllerZero(const QModelIndex& index)
{
    return index.data(kRoleKind).toUInt() == kKindSubController && index.data(kRoleId).toLongLong() == 0;
}

// The name as the local 8-bit code page spells it, with room for four bytes a character.
std::string Local8Bit(const QString& text)
{
    static const wkl::DCharsetConv conv(wkl::DCharsetConv::CP_UTF8, wkl::DCharsetConv::CP_LOCAL);
    const QByteArray utf8 = text.toUtf8();
    std::string out(static_cast<size_t>(text.size()) * 4 + 1, '\0');
    if (conv.Conv(utf8.constData(), utf8.size(), &out[0], static_cast<int>(out.size())) < 0)
        return std::string();
    return out;
}
} // namespace

TreeProxyModel::TreeProxyModel(QObject* parent)
    : LXGUI::LXSortFilterProxyModel(parent)
{
}

void TreeProxyModel::SetTreeSourceModel(QAbstractItemModel* source)
{
    if (sourceModel())
        disconnect(sourceModel(), &QAbstractItemModel::rowsInserted, this, &TreeProxyModel::OnRowsInserted);
    setSourceModel(source);
    sort(0, Qt::AscendingOrder);
    if (source)
        connect(source, &QAbstractItemModel::rowsInserted, this, &TreeProxyModel::OnRowsInserted);
}

void TreeProxyModel::SetFilterKeyword(const QString& keyword)
{
    const QString pattern = QRegExp::escape(keyword);
    // Set before the filter is applied: the row test reads it.
    m_filtering = !pattern.isEmpty();
    setFilterRegExp(QRegExp(pattern, filterCaseSensitivity(), QRegExp::RegExp));
    sort(0, Qt::AscendingOrder);
}

void TreeProxyModel::OnRowsInserted(const QModelIndex&, int, int)
{
    sort(0, Qt::AscendingOrder);
}

void TreeProxyModel::OnSort()
{
    sort(0, Qt::AscendingOrder);
}

void TreeProxyModel::OnFilterChanged()
{
    invalidateFilter();
}

bool TreeProxyModel::Matches(const QModelIndex& sourceIndex) const
{
    return sourceIndex.data(Qt::DisplayRole).toString().contains(filterRegExp());
}

bool TreeProxyModel::AnyDescendantMatches(const QModelIndex& sourceIndex) const
{
    const QAbstractItemModel* source = sourceModel();
    for (int row = 0; row < source->rowCount(sourceIndex); ++row) {
        const QModelIndex child = source->index(row, 0, sourceIndex);
        if (Matches(child) || AnyDescendantMatches(child))
            return true;
    }
    return false;
}

bool TreeProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const bool own = LXGUI::LXSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    if (!m_filtering || own)
        return own;
    for (QModelIndex ancestor = sourceParent; ancestor.isValid(); ancestor = ancestor.parent()) {
        if (Matches(ancestor))
            return true;
    }
    return AnyDescendantMatches(sourceModel()->index(sourceRow, 0, sourceParent));
}

bool TreeProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (IsSubControllerZero(left))
        return true;
    if (IsSubControllerZero(right))
        return false;
    const std::string a = Local8Bit(left.data(Qt::DisplayRole).toString());
    const std::string b = Local8Bit(right.data(Qt::DisplayRole).toString());
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

} // namespace AccessControlUI
