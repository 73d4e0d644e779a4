#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"

#include <QStandardItemModel>

namespace {
void Follow(QStandardItemModel* model)
{
    bool all = model->rowCount() > 0;
    for (int row = 0; all && row < model->rowCount(); ++row) {
        const QStandardItem* tick = model->item(row, 0);
        all = tick && tick->checkState() == Qt::Checked;
    }
    const int state = all ? Qt::Checked : Qt::Unchecked;
    if (model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != state)
        model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}
} // namespace

void KeepHeaderCheckWithRows(QStandardItemModel* model)
{
    if (!model)
        return;
    const auto follow = [model] { Follow(model); };
    QObject::connect(model, &QStandardItemModel::itemChanged, model, follow);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, follow);
    Follow(model);
}
