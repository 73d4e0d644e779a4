#include "support/reportformrows.h"

#include <QStandardItemModel>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "facetta/zrexcelfunction.h"

QList<QStringList> ReportFormRows(const QStandardItemModel* model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ACSLogManagerWidget::ColOperation; ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

QList<QStringList> ExportedReportRows(const QString& workbook)
{
    QList<QStringList> rows;
    Facetta::ZrExcelFunction reader;
    if (!reader.OpenExcel(workbook, false))
        return rows;
    for (int row = 2; row <= reader.GetRowCout(); ++row) {
        QStringList cells;
        reader.GetRowValue(row, cells);
        rows << cells;
    }
    return rows;
}

QStringList PersonsInReportRows(const QList<QStringList>& rows, int columns)
{
    QStringList persons;
    for (const QStringList& row : rows) {
        if (row.size() < 1 + columns || row.at(2).isEmpty())
            continue;
        const QString person = row.mid(1, columns).join(QLatin1Char('|'));
        if (!persons.contains(person))
            persons << person;
    }
    persons.sort();
    return persons;
}
