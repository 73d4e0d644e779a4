#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"

// The persons of a door group as its detail view lists them: name and department, read only, in the order
// they were added. Role 256 of the department column holds the person id as decimal text.
class GroupDetailUserModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColName = 0, ColDepartment, ColCount };

    explicit GroupDetailUserModel(QObject* parent = nullptr);

    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Keeps edit-role texts of any section (the list grows to reach it); answers as the base class.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Cuts count to the rows there are; false only for a negative row, one past the end or a count below 1.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // One insertion for the whole list; nothing for an empty one.
    void AddUsers(const std::vector<DoorGroupUser_t>& users);
    void AddUser(const DoorGroupUser_t& user);
    void ClearUsers();
    const std::vector<DoorGroupUser_t>& Users() const { return m_users; }

private:
    std::vector<DoorGroupUser_t> m_users;
    QStringList m_headers;
};
