#pragma once

#include <iterator>
#include <vector>

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

// A flat table of persons, one row a person, every cell computed from the subclass's records on demand.
// Here: header texts kept per section and shown centred, removal of rows cut to the rows there are, and
// the check-all state of a tick column over a set of person ids.
class DoorGroupUserTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QObject::parent;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Keeps edit-role texts of any section (the list grows to reach it); answers as the base class.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Cuts count to the rows there are; false for a child parent, a negative row, one past the end or a
    // count below 1. Leaves any set of ids a subclass keeps as it is.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Every cell of a row is selectable and enabled; nothing outside the rows.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    DoorGroupUserTableModel(int columns, QObject* parent);

    virtual int RecordCount() const = 0;
    // The person id of a row, 0 <= row < RecordCount().
    virtual int PersonIdAt(int row) const = 0;
    // Drops the records only: the base announces the removal.
    virtual void EraseRecords(int first, int count) = 0;

    // A valid index of a row and column there are.
    bool IsCell(const QModelIndex& index) const;
    // Unchecked when no row's person is in ids, Checked when every row's is (and there are rows),
    // else PartiallyChecked.
    Qt::CheckState TickState(const QSet<int>& ids) const;

    // Puts added after the last row as one insertion; nothing for an empty list.
    template <class Record>
    void AppendTo(std::vector<Record>& records, const std::vector<Record>& added)
    {
        if (added.empty())
            return;
        const int first = int(records.size());
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        records.insert(records.end(), added.begin(), added.end());
        endInsertRows();
    }
    template <class Record>
    void AppendTo(std::vector<Record>& records, std::vector<Record>&& added)
    {
        if (added.empty())
            return;
        const int first = int(records.size());
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        records.insert(records.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        endInsertRows();
    }

private:
    int m_columns;
    QStringList m_headers;
};
