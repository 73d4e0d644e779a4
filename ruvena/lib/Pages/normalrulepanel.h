#pragma once
// The widgets of the general page's and the master-slave editor's rules tab that show the rule of the current
// row beyond its name and type: its shapes, its object filter and the rule dialog's pages.
class QObjectFilterWidget;
class QRadioButton;
class QRuleConfigDialog;
class QShapeOperator;
class QWidget;
struct NormalRuleItem;

struct NormalRulePanel
{
    QShapeOperator* pOperator = nullptr;
    QWidget* pFilterBox = nullptr;
    QRadioButton* pGlobalFilter = nullptr;
    QRadioButton* pCustomFilter = nullptr;
    QObjectFilterWidget* pCustomFilterConfig = nullptr;
    QRuleConfigDialog* pDialog = nullptr;   // may be null

    // Shows rule: its shapes alone on the operator, the first one current; for a rule with an object filter
    // of its own the box with the global or custom choice and the filter (the box hidden for one without);
    // the rule dialog's parameter, arming and linkage pages on the rule's record.
    void Show(const NormalRuleItem& rule) const;
};
