/*
 * Reads the event list through its item model, so rows scrolled out of sight are included; a
 * missing table, or one without a model, ends the loop before its first row.
 */
#include "support/acseventrows.h"

#include <QAbstractItemView>

#include "ACS/ACSMainControl/acsmaincontrol.h"

QStringList AcsEventRows(const ACSMainControl& console)
{
    QStringList rows;
    const auto* table = console.findChild<QAbstractItemView*>(QStringLiteral("tableEventInfoList"));
    const QAbstractItemModel* model = table != nullptr ? table->model() : nullptr;
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row)
        rows << QStringList{model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                            model->index(row, 2).data().toString()}
                    .join(QStringLiteral(" | "));
    return rows;
}
