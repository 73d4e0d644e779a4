/*
 * Restricts a line edit to valid rule names; the edit, as parent, owns the validator.
 */
#include "Pages/rulenameinput.h"

#include <QLineEdit>
#include <QRegExpValidator>

void SetRuleNameInput(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\w]+"), Qt::CaseSensitive), edit));
    edit->setMaxLength(kRuleNameMaxLength);
}
