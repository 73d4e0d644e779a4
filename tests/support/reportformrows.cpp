/*
 * Reads the report table and the exported workbook into the same shape, a list of cell texts for
 * each row, and boils such rows down to a sorted list of persons. The export itself goes through
 * the page's own button, with the save dialog answered by a hook set just before the click.
 */
#include "support/reportformrows.h"

#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmodalhook.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"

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
    // Row 1 is the header, so the data runs from row 2 up to and including the last row.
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
        // Cell 0 is skipped: with columns 3 a row needs four cells, cells 1 to 3 are joined, and
        // an empty cell 2 drops the row.
        if (row.size() < 1 + columns || row.at(2).isEmpty())
            continue;
        const QString person = row.mid(1, columns).join(QLatin1Char('|'));
        if (!persons.contains(person))
            persons << person;
    }
    persons.sort();
    return persons;
}

bool ExportReportForm(ACSLogManagerWidget* records, const QString& workbook, MessageBoxAnswerer& boxes)
{
    QFile::remove(workbook);
    // A success text left from an earlier export would end the wait below at once.
    boxes.Clear();
    AnswerFileDialogs(workbook);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnExport")), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return QTest::qWaitFor([&boxes] { return boxes.ShownTexts().contains(QStringLiteral("It's successful to operation.")); },
                           KorvaneTest::WaitMs(20000));
}
