#include "MasterSlave/qivsmasterslaveconfigwidget.h"

#include "Pages/normalruleitem.h"

// The rules of the master channel: the table, the current rule's name, type, shapes and filter, and the
// rule dialog.

NormalRuleItem* QIvsMasterSlaveConfigWidget::CreateRuleItem(uint64_t, const void*, int)
{
    return nullptr;
}

QRuleItemWidget* QIvsMasterSlaveConfigWidget::AddRuleRow(uint64_t, const void*, int)
{
    return nullptr;
}

void QIvsMasterSlaveConfigWidget::RemoveRuleRow(int) {}

QString QIvsMasterSlaveConfigWidget::NextRuleName() const
{
    return QString();
}

int QIvsMasterSlaveConfigWidget::FirstFreeRuleEntry() const
{
    return -1;
}

void QIvsMasterSlaveConfigWidget::FillRuleTypeCombo(int) {}
void QIvsMasterSlaveConfigWidget::ShowRules() {}
void QIvsMasterSlaveConfigWidget::ShowRuleInfo(NormalRuleItem*) {}
void QIvsMasterSlaveConfigWidget::GetRulesFromUI() {}
void QIvsMasterSlaveConfigWidget::GetRuleFromUI(NormalRuleItem*) {}

bool QIvsMasterSlaveConfigWidget::CheckRules()
{
    return true;
}

void QIvsMasterSlaveConfigWidget::ResetRuleTypes() {}
void QIvsMasterSlaveConfigWidget::ClearRules() {}
void QIvsMasterSlaveConfigWidget::CurRuleParamChanged(const QString&, int) {}
void QIvsMasterSlaveConfigWidget::on_m_tblRulesWidget_currentCellChanged(int, int, int, int) {}
void QIvsMasterSlaveConfigWidget::on_m_tblRulesWidget_itemSelectionChanged() {}
void QIvsMasterSlaveConfigWidget::on_m_cmbRuleType_currentIndexChanged(int) {}
void QIvsMasterSlaveConfigWidget::on_m_edtRuleName_textEdited(const QString&) {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddRule_clicked() {}
void QIvsMasterSlaveConfigWidget::on_btnDelRuleItem_clicked(int) {}
void QIvsMasterSlaveConfigWidget::on_m_btnRuleConfig_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnReDrawRule_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnClearRule_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_rdGlobalObjFilter_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_rdCustomObjFilter_clicked() {}
void QIvsMasterSlaveConfigWidget::on_ctrlCustomObjFilterBack_clicked(bool) {}
