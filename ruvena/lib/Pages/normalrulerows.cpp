/*
 * Finds rules through the address each row's widget carries, and checks the names as the widgets
 * show them, which may differ from the items' strName. The table does not own the items, so a row
 * must go before its item is freed.
 */
#include "Pages/normalrulerows.h"

#include <QString>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"
#include "Pages/normalruleitem.h"
#include "Pages/rulerowwidgets.h"

QRuleItemWidget* AppendRuleRow(QTableWidget* rules, NormalRuleItem* item)
{
    // Calls the overload that takes the name, state and data separately.
    return AppendRuleRow(rules, item->strName, item->bEnable, QVariant::fromValue<qulonglong>(quintptr(item)));
}

NormalRuleItem* RuleItemAt(const QTableWidget* rules, int row)
{
    QRuleItemWidget* widget = RuleRowWidget(rules, row);
    return widget ? reinterpret_cast<NormalRuleItem*>(quintptr(widget->GetData().toULongLong())) : nullptr;
}

NormalRuleItem* CurrentRuleItem(const QTableWidget* rules)
{
    return rules ? RuleItemAt(rules, rules->currentRow()) : nullptr;
}

QList<NormalRuleItem*> RuleItems(const QTableWidget* rules)
{
    QList<NormalRuleItem*> items;
    const int rows = rules ? rules->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (NormalRuleItem* item = RuleItemAt(rules, row))
            items.append(item);
    return items;
}

bool RuleNameTakenByOtherRow(const QTableWidget* rules, const QString& name, int row)
{
    for (int other = 0; other < rules->rowCount(); ++other) {
        QRuleItemWidget* widget = RuleRowWidget(rules, other);
        // Comparison is exact, so names differing only in case count as different.
        if (other != row && widget && widget->GetRuleName() == name)
            return true;
    }
    return false;
}

QString RuleRowNamesRefusal(const QTableWidget* rules, const QString& refusalEmpty, const QString& refusalRepeat)
{
    for (int row = 0; row < rules->rowCount(); ++row) {
        QRuleItemWidget* widget = RuleRowWidget(rules, row);
        const QString name = widget ? widget->GetRuleName() : QString();
        // A row without a widget is refused like one with an empty name.
        if (name.isEmpty())
            return refusalEmpty;
        // Only later rows are compared, as earlier pairs were already checked. For the names A, A
        // and an empty one, row 0 meets its repeat first, so refusalRepeat is returned.
        for (int later = row + 1; later < rules->rowCount(); ++later) {
            QRuleItemWidget* other = RuleRowWidget(rules, later);
            if (other && other->GetRuleName() == name)
                return refusalRepeat;
        }
    }
    return QString();
}
