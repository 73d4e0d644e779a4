#pragma once

#include <QSortFilterProxyModel>

namespace LXGUI {

// The library's sort-filter proxy: a plain QSortFilterProxyModel. Until someone sorts it, its rows are the
// source rows in their own order.
class LXSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit LXSortFilterProxyModel(QObject* parent = nullptr);
};

} // namespace LXGUI
