#pragma once
// Leaving the rule a traffic page shows for another rule row or a new rule: the rule is left only once its
// drawing is done and its name (the page's name field) may stand, so that no rule is left half-drawn or with
// a name it cannot keep.
#include <functional>

class QShapeOperator;
class QString;
class QTableWidget;
class QWidget;

// Whether the table may leave previousRow for the row it has just made current: not while rule draws, nor
// while the name is refused (the refusal then shown to parent). On either, restore runs first: the page
// puts its table back on previousRow.
bool MayLeaveRuleRow(QTableWidget* rules, int previousRow, const QString& name, const QShapeOperator& rule,
                     QWidget* parent, const std::function<void()>& restore);

// Whether the current row (if any) may be left for a new rule with the name: when not, the refusal is shown
// to parent.
bool MayLeaveCurrentRuleRow(QTableWidget* rules, const QString& name, QWidget* parent);
