#pragma once
// The rows of a rules table, each showing its rule in a rule row widget in column 0: the widget holds the
// page's data for the rule (its address) beside the row's number, the rule's name and its enable state.
class QRuleItemWidget;
class QString;
class QTableWidget;
class QVariant;

// The rule row widget of a row; null without a table or such a row.
QRuleItemWidget* RuleRowWidget(const QTableWidget* rules, int row);

// A new rule row widget for row, showing the rule's name and enable state and holding data (the page's rule);
// the page connects it and puts it in its table.
QRuleItemWidget* NewRuleRowWidget(int row, const QString& name, bool enabled, const QVariant& data);

// Appends a row to rules with a new rule row widget (as NewRuleRowWidget makes it) in it; the page connects
// the widget.
QRuleItemWidget* AppendRuleRow(QTableWidget* rules, const QString& name, bool enabled, const QVariant& data);
