/*
 * Keeps a table of tour points in step with the page's scenes. The row functions reach their
 * widgets through TourPointAt, whose null for a missing table, a negative row or another kind of
 * widget lets them skip that row. Removing a scene ends with a renumbering, because index and
 * title follow the row.
 */
#include "Traffic/tourrows.h"

#include <QTableWidget>

#include "Dialogs/qtourpositemwidget.h"

QTourPosItemWidget* TourPointAt(QTableWidget* tours, int row)
{
    return tours && row >= 0 ? qobject_cast<QTourPosItemWidget*>(tours->cellWidget(row, 0)) : nullptr;
}

bool TourRowVisits(QTableWidget* tours, int row, int sceneId)
{
    const QTourPosItemWidget* tour = TourPointAt(tours, row);
    return tour && tour->GetCurrentScene() && tour->GetCurrentScene()->nId == sceneId;
}

int FirstTourRowOf(QTableWidget* tours, int sceneId, int skipRow)
{
    for (int row = 0; tours && row < tours->rowCount(); ++row)
        if (row != skipRow && TourRowVisits(tours, row, sceneId))
            return row;
    return -1;
}

void NumberTourRows(QTableWidget* tours)
{
    for (int row = 0; tours && row < tours->rowCount(); ++row) {
        if (QTourPosItemWidget* tour = TourPointAt(tours, row)) {
            tour->SetIndex(row);
            // The index counts from 0 and the title from 1: row 0 shows "1".
            tour->SetTitle(QStringLiteral("%1").arg(row + 1));
        }
    }
}

void RemoveSceneFromTourRows(QTableWidget* tours, int sceneRow)
{
    if (!tours)
        return;
    // Bottom up, so that a removal shifts only rows already handled: when row 2 goes, the old row
    // 3 moves to 2 and is not visited again.
    for (int row = tours->rowCount() - 1; row >= 0; --row) {
        QTourPosItemWidget* tour = TourPointAt(tours, row);
        if (!tour)
            continue;
        if (tour->GetCurrentSceneIndex() == sceneRow) {
            tours->removeCellWidget(row, 0);
            delete tour;
            tours->removeRow(row);
        } else {
            tour->RemoveScene(sceneRow);
        }
    }
    NumberTourRows(tours);
}
