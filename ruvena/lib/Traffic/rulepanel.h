#pragma once
// The widgets of a traffic page's rules tab that show the rule of the current row.
struct NormalRuleItem;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QRuleConfigDialog;
class QShapeOperator;
class QWidget;

struct RulePanel
{
    QLineEdit* pName = nullptr;
    QComboBox* pType = nullptr;   // each item's data is the capability index of its type
    QShapeOperator* pOperator = nullptr;
    QWidget* pFilterBox = nullptr;
    QRadioButton* pGlobalFilter = nullptr;
    QRadioButton* pCustomFilter = nullptr;
    QRuleConfigDialog* pDialog = nullptr;   // may be null

    // Shows rule: its name and type, its shapes with the one at currentShape (if there) the one drawn, the
    // global or custom filter choice for a rule with an object filter of its own (the box hidden for one
    // without), and the rule dialog's pages on record, the rule's type record. The page keeps its type
    // handler off meanwhile: the type shown changes.
    void Show(const NormalRuleItem& rule, int currentShape, bool ownFilter, const void* record) const;
};
