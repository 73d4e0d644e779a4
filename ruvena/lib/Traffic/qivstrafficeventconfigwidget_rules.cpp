// The rules page: the traffic rules of the channel, their regions and the rule dialog.
#include "Traffic/qivstrafficeventconfigwidget.h"

#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"

NormalRuleItem* QIvsTrafficEventConfigWidget::CreateRuleItem(quint64, const void*, int)
{
    return nullptr;
}

QRuleItemWidget* QIvsTrafficEventConfigWidget::AddRuleRow(quint64, const void*, int)
{
    return nullptr;
}

void QIvsTrafficEventConfigWidget::FillRuleTypeList()
{
}

void QIvsTrafficEventConfigWidget::ShowRules()
{
}

void QIvsTrafficEventConfigWidget::ShowRule(NormalRuleItem*)
{
}

void QIvsTrafficEventConfigWidget::SetRuleImitatedShapes(bool)
{
}

void QIvsTrafficEventConfigWidget::StoreRuleItem(int)
{
}

void QIvsTrafficEventConfigWidget::RemoveAllRules()
{
}

NormalRuleItem* QIvsTrafficEventConfigWidget::RuleOfRow(int row) const
{
    auto* widget = m_tblRulesWidget ? qobject_cast<QRuleItemWidget*>(m_tblRulesWidget->cellWidget(row, 0)) : nullptr;
    return widget ? reinterpret_cast<NormalRuleItem*>(quintptr(widget->GetData().toULongLong())) : nullptr;
}

void QIvsTrafficEventConfigWidget::on_m_btnAddRule_clicked()
{
}

void QIvsTrafficEventConfigWidget::on_btnDelRuleItem_clicked(int)
{
}

void QIvsTrafficEventConfigWidget::on_m_btnRuleConfig_clicked()
{
}

void QIvsTrafficEventConfigWidget::on_m_btnReDrawRule_clicked()
{
}

void QIvsTrafficEventConfigWidget::on_m_btnClearRule_clicked()
{
}

void QIvsTrafficEventConfigWidget::on_m_cmbRuleType_currentIndexChanged(int)
{
}

void QIvsTrafficEventConfigWidget::on_m_edtRuleName_textEdited(const QString&)
{
}

void QIvsTrafficEventConfigWidget::on_m_tblRulesWidget_currentCellChanged(int, int, int, int)
{
}

void QIvsTrafficEventConfigWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
}
