/*
 * Ties the tick box in a table's header to the rows in both directions. A click on the box sets
 * column 0 of the rows, and a change of the rows makes the header work out its box again.
 */
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"

#include <QAbstractItemModel>
#include <QStandardItemModel>
#include <QTreeView>

#include "ACS/ACSMainControl/drawinfoform.h"
#include "lxgui/lxheaderview.h"

void KeepHeaderCheckWithRows(QTreeView* view)
{
    auto* header = view ? qobject_cast<LXGUI::LXHeaderView*>(view->header()) : nullptr;
    QAbstractItemModel* rows = view ? view->model() : nullptr;
    if (!header || !rows)
        return;
    // The header is also the context object of the connections below, so they end with it and the
    // captured pointer is not used after its deletion.
    const auto follow = [header] { header->SyncWithRows(); };
    QObject::connect(rows, &QAbstractItemModel::dataChanged, header, follow);
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, header, follow);
    QObject::connect(rows, &QAbstractItemModel::rowsRemoved, header, follow);
    QObject::connect(rows, &QAbstractItemModel::modelReset, header, follow);
    // Rows already present send no signal, so the box is matched to them once by hand.
    header->SyncWithRows();
}

void TickRowsWithHeaderBox(QTreeView* view, QStandardItemModel* rows)
{
    auto* header = view ? qobject_cast<LXGUI::LXHeaderView*>(view->header()) : nullptr;
    if (!header || !rows)
        return;
    QObject::connect(header, &LXGUI::LXHeaderView::SignalHeadClicked, rows,
                     [rows](Qt::CheckState state) { SetAllRowsCheckState(rows, 0, state); });
    KeepHeaderCheckWithRows(view);
}
