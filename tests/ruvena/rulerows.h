#pragma once
// The rows of a page's rule table as the operator reads them: one rule item widget a row.
#include <QStringList>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"

namespace rulerows {

inline QRuleItemWidget* RuleRow(QTableWidget* table, int row)
{
    return qobject_cast<QRuleItemWidget*>(table->cellWidget(row, 0));
}

// The rules' names, top row first.
inline QStringList RuleNames(QTableWidget* table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << RuleRow(table, row)->GetRuleName();
    return names;
}

} // namespace rulerows
