#pragma once

#include "lxgui/lxsortfilterproxymodel.h"

namespace AccessControlUI {

// Sorts the centralized controller tree (sub-controller 0 first, then names byte by byte in the local
// 8-bit code page) and filters it by a literal keyword: a match shows its path from the root and
// everything below it.
class TreeProxyModel : public LXGUI::LXSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TreeProxyModel(QObject* parent = nullptr);

    void SetTreeSourceModel(QAbstractItemModel* source);
    // The keyword matches literally; an empty one shows everything.
    void SetFilterKeyword(const QString& keyword);
    bool IsFiltering() const { return m_filtering; }

public slots:
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnSort();
    void OnFilterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool Matches(const QModelIndex& sourceIndex) const;
    bool AnyDescendantMatches(const QModelIndex& sourceIndex) const;

    bool m_filtering = false;
};

} // namespace AccessControlUI
