/*
 * Search stores the trimmed text and reruns the filter; filterAcceptsRow then looks for a match
 * among the row's ancestors, and after that in the row and its descendants. Names are compared
 * with the person count split off, so searching for "12" does not find a department merely because
 * it has 12 persons. The source has to be set through SetModel, since Matches reads labels by way
 * of m_model.
 */
#include "meridmodel/deptreeproxymodel.h"

#include "meridmodel/deptreemodel.h"

namespace MeridModel {

DepTreeProxyModel::DepTreeProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Qt's recursive filtering would only keep the ancestors of a match; filterAcceptsRow covers
    // both directions itself.
    setRecursiveFilteringEnabled(false);
}

void DepTreeProxyModel::SetModel(DepTreeModel* model)
{
    m_model = model;
    setSourceModel(model);
}

void DepTreeProxyModel::Search(const QString& text)
{
    m_text = text.trimmed();
    invalidateFilter();
}

bool DepTreeProxyModel::Matches(const QModelIndex& sourceIndex) const
{
    if (!m_model)
        return true;
    QString name;
    int count = 0;
    m_model->SplitLabel(sourceIndex.data(Qt::DisplayRole).toString(), name, count);
    return name.contains(m_text, Qt::CaseInsensitive);
}

bool DepTreeProxyModel::SubtreeMatches(const QModelIndex& sourceIndex) const
{
    if (Matches(sourceIndex))
        return true;
    const int rows = sourceModel()->rowCount(sourceIndex);
    for (int row = 0; row < rows; ++row) {
        if (SubtreeMatches(sourceModel()->index(row, 0, sourceIndex)))
            return true;
    }
    return false;
}

bool DepTreeProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty() || !sourceModel())
        return true;
    // Below a matching department everything shows; above one, the path to it.
    for (QModelIndex ancestor = sourceParent; ancestor.isValid(); ancestor = ancestor.parent()) {
        if (Matches(ancestor))
            return true;
    }
    return SubtreeMatches(sourceModel()->index(sourceRow, 0, sourceParent));
}

} // namespace MeridModel
