/*
 * Builds and fills a report's detail table and works out the figures it needs. SetUpReportTable
 * prepares an empty model with its columns, and FillTableRows later appends one page of buckets to
 * it, taking the time text from TableBucketText. TablePageCount uses the same rows-per-page
 * figure, so page count and page content agree. Nothing is kept between calls.
 */
#include "FormView/FlowStatistics/reporttable.h"

#include <QStandardItemModel>

#include "facetta/lxstandarditemmodelex.h"
#include "meridcomponent/taltableview.h"

namespace {
// Granularity codes read by TableBucketText; a value that is neither is shown as a month.
const int kHour = 1;
const int kDay = 2;
} // namespace

Facetta::LXStandardItemModelEx* SetUpReportTable(MeridComponent::TalTableView* view, const QStringList& headers,
                                                 const QList<int>& widths)
{
    auto* model = new Facetta::LXStandardItemModelEx(0, headers.size(), true);
    view->SetModel(model);
    for (int i = 0; i < widths.size(); ++i)
        view->SetColumnWidth(i, widths.at(i));
    for (int i = 0; i < headers.size(); ++i)
        model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
    view->SetNumOfOnePage({10, 20, 50});
    view->SetGoToempty();
    view->hide();
    return model;
}

QString TableBucketText(const QDateTime& start, int granularity)
{
    // Only the hour of start is used: 14:00 gives 14:00-14:59, and so would 14:20.
    if (granularity == kHour)
        return start.toString(QStringLiteral("yyyy.MM.dd  hh:00-hh:59"));
    if (granularity == kDay)
        return start.toString(QStringLiteral("yyyy.MM.dd"));
    return start.toString(QStringLiteral("yyyy.MM"));
}

QList<int> LiveCounts(const QList<int>& enter, const QList<int>& exit)
{
    QList<int> live;
    const int count = qMin(enter.size(), exit.size());
    // Entering {5, 2} and leaving {3, 4, 1} give {2, 0}: the second difference, -2, is raised to 0
    // and the unpaired third value is ignored.
    for (int i = 0; i < count; ++i)
        live.append(qMax(0, enter.at(i) - exit.at(i)));
    return live;
}

int TablePageCount(int buckets, int rows)
{
    if (buckets <= 0 || rows <= 0)
        return 0;
    // Rounds up: 21 buckets at 10 rows give 30 / 10 = 3 pages, 20 buckets give 29 / 10 = 2. The
    // test above also keeps rows from being a zero divisor.
    return (buckets + rows - 1) / rows;
}

// Rows go after those already in the model, so a caller that wants one page only has to empty it
// first.
void FillTableRows(QStandardItemModel* model, int page, int rows, const QList<QDateTime>& times, int granularity,
                   const QString& names, const QVector<QList<int>>& counts)
{
    // The product is taken in 64 bits, as a large page number could overflow int; past this test
    // it is known to lie below times.size().
    if (page < 0 || rows <= 0 || qint64(page) * rows >= times.size())
        return;
    const int first = page * rows;
    // With 25 times, page 2 of 10 rows runs from index 20 to min(30, 25) = 25, numbered 21 to 25.
    const int end = int(qMin<qint64>(qint64(first) + rows, times.size()));
    for (int i = first; i < end; ++i) {
        const int row = model->rowCount();
        model->insertRow(row);
        model->setData(model->index(row, 0), i + 1, Qt::EditRole);
        model->setData(model->index(row, 1), TableBucketText(times.at(i), granularity), Qt::EditRole);
        model->setData(model->index(row, 2), names, Qt::EditRole);
        for (int c = 0; c < counts.size(); ++c) {
            if (i < counts.at(c).size())
                model->setData(model->index(row, 3 + c), counts.at(c).at(i), Qt::EditRole);
        }
    }
}
