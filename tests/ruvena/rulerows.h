#pragma once
// The rows of a page's rule table as the operator reads them: one rule item widget a row.
#include <QStringList>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"
#include "Pages/normalruleitem.h"

namespace rulerows {

inline QRuleItemWidget* RuleRow(QTableWidget* table, int row)
{
    return qobject_cast<QRuleItemWidget*>(table->cellWidget(row, 0));
}

// The in-memory rule the row stands for, or null.
inline NormalRuleItem* RowRule(QTableWidget* table, int row)
{
    QRuleItemWidget* widget = RuleRow(table, row);
    return widget ? reinterpret_cast<NormalRuleItem*>(quintptr(widget->GetData().toULongLong())) : nullptr;
}

// The rules' names, top row first; a row without a rule item reads as an empty name.
inline QStringList RuleNames(QTableWidget* table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) {
        QRuleItemWidget* widget = RuleRow(table, row);
        names << (widget ? widget->GetRuleName() : QString());
    }
    return names;
}

} // namespace rulerows
