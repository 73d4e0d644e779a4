#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QStandardItemModel;
namespace Facetta {
class LXStandardItemModelEx;
}
namespace MeridComponent {
class TalTableView;
}

// The figures of a report's detail table and exports, shared by the flow and stay-time pages.

// The detail table's model, one column per header (texts as given) at the widths given, shown by the view
// with 10, 20 and 50 rows per page; the view is left hidden until a result is drawn. The caller owns the model.
Facetta::LXStandardItemModelEx* SetUpReportTable(MeridComponent::TalTableView* view, const QStringList& headers,
                                                 const QList<int>& widths);
// A bucket's start as the detail table shows it.
QString TableBucketText(const QDateTime& start, int granularity);
// Entering minus leaving per bucket, never below 0; as long as the shorter list.
QList<int> LiveCounts(const QList<int>& enter, const QList<int>& exit);
// Pages of rows rows needed for buckets buckets; 0 for none.
int TablePageCount(int buckets, int rows);

// One page of the detail table, from 0, rows rows long: the running number, the bucket's time, the names and,
// per bucket, one cell of each list in counts. A bucket missing from a list leaves its cell empty rather than
// reading past the list.
void FillTableRows(QStandardItemModel* model, int page, int rows, const QList<QDateTime>& times, int granularity,
                   const QString& names, const QVector<QList<int>>& counts);
