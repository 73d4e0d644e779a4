#include "Traffic/rulepanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/timesection.h"
#include "Drawing/qshapeoperator.h"
#include "Pages/normalruleitem.h"

void RulePanel::Show(const NormalRuleItem& rule, int currentShape, bool ownFilter, const void* record) const
{
    pName->setText(rule.strName);
    pType->setCurrentIndex(pType->findData(rule.nCapsIndex));
    pOperator->Clear();
    pOperator->AddShapes(rule.shapes);
    pOperator->SetCurrentShape(rule.shapes.value(currentShape, nullptr));
    pFilterBox->setVisible(ownFilter);
    if (ownFilter) {
        pGlobalFilter->setChecked(!rule.bCustomFilter);
        pCustomFilter->setChecked(rule.bCustomFilter);
    }
    if (pDialog) {
        pDialog->SetRuleParam(rule.nCapsIndex, qlonglong(rule.nRuleType), qlonglong(reinterpret_cast<quintptr>(record)));
        pDialog->SetTimeSectionInfo(rule.pTimeSections, kTimeSectionDays, kTimeSectionsPerDay);
        pDialog->SetAlarmMessageConfig(rule.pEventHandler);
    }
}
