#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

class QStandardItemModel;

// The figures of a report's detail table and exports, shared by the flow and stay-time pages.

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
