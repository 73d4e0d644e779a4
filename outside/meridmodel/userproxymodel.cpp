#include "meridmodel/userproxymodel.h"

#include "meridmodel/usermodel.h"

namespace MeridModel {

UserProxyModel::UserProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // The views treat their row numbers as the model's: nothing is ever sorted here.
    setDynamicSortFilter(false);
}

QVariant UserProxyModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == PersonCodeRole && index.isValid() && index.column() == 1) {
        const auto* model = qobject_cast<const UserModel*>(sourceModel());
        if (!model)
            return QVariant();
        return QVariant::fromValue<quint64>(quint64(model->GetPersonID(mapToSource(index).row())));
    }
    return QSortFilterProxyModel::data(index, role);
}

} // namespace MeridModel
