#include "MasterSlave/qivsmasterslaveconfigwidget.h"

#include <QTreeWidgetItem>

// The detection module: the detect region with its exclude regions, sensitivity, balance and the global
// object filter.

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddDetectRegion(const IvsPoint*, int)
{
    return nullptr;
}

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddExcludeRegion(QTreeWidgetItem*, const IvsPoint*, int)
{
    return nullptr;
}

void QIvsMasterSlaveConfigWidget::ShowModule() {}
void QIvsMasterSlaveConfigWidget::GetModuleFromUI() {}

bool QIvsMasterSlaveConfigWidget::CheckObjectFilters()
{
    return true;
}

void QIvsMasterSlaveConfigWidget::ClearDetectRegions() {}
void QIvsMasterSlaveConfigWidget::CurDetectShapeChanged(QIShapeBase*, QIShapeBase*) {}
void QIvsMasterSlaveConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*) {}
void QIvsMasterSlaveConfigWidget::on_m_trDetectRegion_itemSelectionChanged() {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddDetect_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddExclude_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnRedrawDetect_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnDeleteDetect_clicked() {}
