#pragma once

#include <QSortFilterProxyModel>

// Sort proxy of the device tables. An item carries its sort keys: their count under Qt::UserRole + 10, the
// keys under Qt::UserRole + 11, + 12, ..., and under Qt::UserRole + 20 the key kind ("IP": dotted IPv4
// addresses compare part by part as numbers, and an address sorts before a text that is none).
class QListSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum Roles {
        KeyCountRole = Qt::UserRole + 10,
        FirstKeyRole = Qt::UserRole + 11,
        KeyKindRole = Qt::UserRole + 20,
    };

    explicit QListSortFilterProxyModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
