#pragma once
// The rows of the traffic pages' scene and rule tables.
#include <algorithm>
#include <functional>
#include <iterator>

#include <QString>
#include <QVariant>

class QRuleItemWidget;
class QTableWidget;

// The rule row widget of a row (in column 0); null without a table or such a row.
QRuleItemWidget* RuleRowWidget(QTableWidget* rules, int row);

// A new rule row widget for row, showing the rule's name and enable state and holding data (the page's rule);
// the page connects it and puts it in its table.
QRuleItemWidget* NewRuleRowWidget(int row, const QString& name, bool enabled, const QVariant& data);

// Why the rule shown in previousRow may not be left with name (its name field): empty (only for a row that
// was shown), or the name of another row; an empty text when it may.
QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name);

// The first of "Scene1" .. "Scene<most>" that taken refuses; empty when all are taken.
QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken);

// The same among "Rule1" .. "Rule<most>".
QString FreeRuleName(int most, const std::function<bool(const QString&)>& taken);

// The first of "Rule1" .. "Rule<most>" that no rule (an item with strName) of rules has.
template <typename Rules>
QString FreeRuleNameAmong(int most, const Rules& rules)
{
    return FreeRuleName(most, [&rules](const QString& name) {
        return std::any_of(std::begin(rules), std::end(rules),
                           [&name](const auto* rule) { return rule->strName == name; });
    });
}
