#pragma once

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

class QTreeView;

// The item model of the access-control list pages: every cell is shown centred.
class AcsStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    AcsStandardItemModel(int rows, int columns, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The rows whose item in the column is ticked, top first.
    QList<int> CheckedRows(int column) const;
    // The header's box of the column, as the operator clicks it: every row's item there and the box take the
    // state.
    void CheckAllRows(int column, Qt::CheckState state);
    // The rows whose column holds the key (a number kept as text in the user role), top first.
    QList<int> KeyedRows(int column, qlonglong key) const;
    // Every row whose column holds the key shows the name there.
    void RenameKeyedRows(int column, qlonglong key, const QString& name);
    // Only the first such row does, for keys that stand in one row at most.
    void RenameFirstKeyedRow(int column, qlonglong key, const QString& name);
    // Shows the model in a list page's table: read only, whole rows selected one at a time, the column
    // headers centred with the given texts and the first one ticked off.
    void SetupListTable(QTreeView* view, const QStringList& headers, int minimumSection);
};
