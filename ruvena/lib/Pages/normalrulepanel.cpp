/*
 * Loads one rule into the widgets of the rules tab, replacing what the previous row left there.
 */
#include "Pages/normalrulepanel.h"

#include <QRadioButton>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/timesection.h"
#include "Drawing/qshapeoperator.h"
#include "Pages/normalruleitem.h"
#include "Pages/qobjectfilterwidget.h"

void NormalRulePanel::Show(const NormalRuleItem& rule) const
{
    // Emptied first, so the former rule's shapes do not stay beside the new ones.
    pOperator->Clear();
    pOperator->AddShapes(rule.shapes);
    if (!rule.shapes.isEmpty())
        pOperator->SetCurrentShape(rule.shapes.first());

    if (rule.pObjectFilter) {
        pFilterBox->show();
        pGlobalFilter->setChecked(!rule.bCustomFilter);
        pCustomFilter->setChecked(rule.bCustomFilter);
        pCustomFilterConfig->SetObjectFilter(*rule.pObjectFilter);
        pCustomFilterConfig->ShowObjectFilter();
    } else {
        pFilterBox->hide();
    }

    if (pDialog) {
        // The record travels as a bare address, so the rule must outlive the dialog's use of it.
        pDialog->SetRuleParam(rule.nCapsIndex, qlonglong(rule.nRuleType), qlonglong(quintptr(rule.record.get())));
        pDialog->SetTimeSectionInfo(rule.pTimeSections, kTimeSectionDays, kTimeSectionsPerDay);
        pDialog->SetAlarmMessageConfig(rule.pEventHandler);
    }
}
