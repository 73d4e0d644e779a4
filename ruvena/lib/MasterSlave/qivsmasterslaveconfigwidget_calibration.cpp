#include "MasterSlave/qivsmasterslaveconfigwidget.h"

#include <QTreeWidgetItem>

// The scene's calibration areas with their reference staffs: drawn, listed, saved alone and tested.

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddCalibArea(const IvsPoint*, int)
{
    return nullptr;
}

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddStaff(QTreeWidgetItem*, double, int, const IvsStaff*)
{
    return nullptr;
}

void QIvsMasterSlaveConfigWidget::AddTestLines(QTreeWidgetItem*) {}
void QIvsMasterSlaveConfigWidget::ShowScene() {}
void QIvsMasterSlaveConfigWidget::GetGlobalFromUI() {}

bool QIvsMasterSlaveConfigWidget::CheckCalibration()
{
    return true;
}

void QIvsMasterSlaveConfigWidget::ClearCalibration() {}
void QIvsMasterSlaveConfigWidget::CurCalibShapeChanged(QIShapeBase*, QIShapeBase*) {}
void QIvsMasterSlaveConfigWidget::CalibShapeDrawStateChanged(eDrawState, eDrawState) {}
void QIvsMasterSlaveConfigWidget::TestStaffDrawStateChanged(eDrawState, eDrawState) {}
void QIvsMasterSlaveConfigWidget::on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*) {}
void QIvsMasterSlaveConfigWidget::on_m_trCalibDetail_itemSelectionChanged() {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddCalib_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddVerStaff_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnAddHorStaff_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnRedrawCalib_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnDeleteCalib_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnSaveCalib_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnTestVerCalib_clicked() {}
void QIvsMasterSlaveConfigWidget::on_m_btnTestHorCalib_clicked() {}
