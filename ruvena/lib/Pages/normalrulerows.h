#pragma once
// The rows of a rules table whose row widgets (in column 0) carry the address of their page's NormalRuleItem:
// the general page, the master-slave editor and the single-scene traffic page look their rules up alike.
#include <QList>

class QRuleItemWidget;
class QString;
class QTableWidget;
struct NormalRuleItem;

// A new last row showing item's name and enable state, its widget carrying item's address; the page connects
// the widget.
QRuleItemWidget* AppendRuleRow(QTableWidget* rules, NormalRuleItem* item);
// The rule of a row; null without a table, such a row or a rule in it.
NormalRuleItem* RuleItemAt(const QTableWidget* rules, int row);
// The rule of the current row, likewise.
NormalRuleItem* CurrentRuleItem(const QTableWidget* rules);
// The rules of every row, in row order, rows without one skipped.
QList<NormalRuleItem*> RuleItems(const QTableWidget* rules);
// Whether a row other than row shows that name (row -1: any row).
bool RuleNameTakenByOtherRow(const QTableWidget* rules, const QString& name, int row);
// What stops the rows' names from being written: refusalEmpty for a row without a name, refusalRepeat for a
// name two rows share, the first such row deciding; an empty text when the names may stand.
QString RuleRowNamesRefusal(const QTableWidget* rules, const QString& refusalEmpty, const QString& refusalRepeat);
