#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include "lxgui/lxheaderview.h"

void KeepHeaderCheckWithRows(QTreeView* view)
{
    auto* header = view ? qobject_cast<LXGUI::LXHeaderView*>(view->header()) : nullptr;
    QAbstractItemModel* rows = view ? view->model() : nullptr;
    if (!header || !rows)
        return;
    const auto follow = [header] { header->SyncWithRows(); };
    QObject::connect(rows, &QAbstractItemModel::dataChanged, header, follow);
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, header, follow);
    QObject::connect(rows, &QAbstractItemModel::rowsRemoved, header, follow);
    QObject::connect(rows, &QAbstractItemModel::modelReset, header, follow);
    header->SyncWithRows();
}
