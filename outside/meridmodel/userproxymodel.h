#pragma once

#include <QSortFilterProxyModel>

namespace MeridModel {

// The view's model over a UserModel. It keeps the model's row order (it never sorts or filters), centres
// every cell, and gives the row's person code at column 1 under role 1057 (unsigned 64-bit).
class UserProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr int PersonCodeRole = 1057;

    explicit UserProxyModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace MeridModel
