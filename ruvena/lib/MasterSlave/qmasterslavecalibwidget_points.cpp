// Calibration points, the calibration itself, maximum zoom, presets and the self-tracking switch.
#include "MasterSlave/qmasterslavecalibwidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "MasterSlave/calibpointitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/qxnetsdk.h"

namespace {
constexpr int kPtzExactZoom = 128;
constexpr int kDomePreset = 1;
} // namespace

CalibPointItem* QMasterSlaveCalibWidget::ItemOf(QTableWidgetItem* cell)
{
    return cell ? reinterpret_cast<CalibPointItem*>(cell->data(Qt::UserRole).value<quint64>()) : nullptr;
}

CalibPointItem* QMasterSlaveCalibWidget::GetPointItem(int row) const
{
    return m_tblCalibPointWidget ? ItemOf(m_tblCalibPointWidget->item(row, 0)) : nullptr;
}

CalibPointItem* QMasterSlaveCalibWidget::CreatePointItem(const IvsCalibratePoint* entry)
{
    auto* item = new CalibPointItem;
    if (entry) {
        const short point[2] = {entry->master.nX, entry->master.nY};
        item->pMarker = CreateDotShape(m_videoWidget_Master, point);
        item->pMarker->SetSelectable(false);
        item->nMasterX = entry->master.nX;
        item->nMasterY = entry->master.nY;
        item->nAzimuth = entry->nAzimuth;
        item->nElevation = entry->nElevation;
        item->bComplete = true;
    } else {
        item->pMarker = new QShapeDot;
    }
    item->pMarker->SetMarkStyle(3, 8);
    item->pMarker->SetVisible(false);
    return item;
}

void QMasterSlaveCalibWidget::DeletePointItem(CalibPointItem* item)
{
    if (!item)
        return;
    if (m_masterOperator.ContainsShape(item->pMarker))
        m_masterOperator.RemoveShape(item->pMarker);
    else
        delete item->pMarker;
    delete item;
}

QString QMasterSlaveCalibWidget::PointRowText(int row, const CalibPointItem* item) const
{
    if (!item || !item->bComplete)
        return tr("Calib Point%1").arg(row + 1);
    return tr("Calib Point%1 X:%2 Y:%3 Az:%4 El:%5")
        .arg(row + 1)
        .arg(item->nMasterX)
        .arg(item->nMasterY)
        .arg(item->nAzimuth)
        .arg(item->nElevation);
}

void QMasterSlaveCalibWidget::AddPointRow(const IvsCalibratePoint* entry)
{
    CalibPointItem* item = CreatePointItem(entry);
    const int n = m_masterOperator.AddShape(item->pMarker);
    auto* cell = new QTableWidgetItem(PointRowText(n, item));
    cell->setData(Qt::UserRole, QVariant::fromValue<quint64>(reinterpret_cast<quint64>(item)));
    const int row = m_tblCalibPointWidget->rowCount();
    m_tblCalibPointWidget->insertRow(row);
    m_tblCalibPointWidget->setItem(row, 0, cell);
}

void QMasterSlaveCalibWidget::MoveCurrentCell(int row)
{
    m_bCheckAdding = false;
    m_tblCalibPointWidget->setCurrentCell(row, 0);
    m_bCheckAdding = true;
}

void QMasterSlaveCalibWidget::on_m_btnAddCalibPoint_clicked()
{
    if (!CheckUI())
        return;
    if (!m_bAddingPoint) {
        // The new marker has no point yet: the next press on the master view places it.
        AddPointRow(nullptr);
        SetAddingPoint(true);
        MoveCurrentCell(m_tblCalibPointWidget->rowCount() - 1);
        return;
    }
    const int row = m_tblCalibPointWidget->currentRow();
    CalibPointItem* item = ItemOf(m_tblCalibPointWidget->item(row, 0));
    if (!item)
        return;
    const QList<QPoint> points = item->pMarker->GetPoints();
    if (points.isEmpty()) {
        ShowIvsMessage(2, tr("Please draw master calibrate point!"), parentWidget());
        return;
    }
    const QPoint device = DisplayToDevicePoint(points.first());
    item->nMasterX = device.x();
    item->nMasterY = device.y();
    const int master[2] = {item->nMasterX, item->nMasterY};
    int slave[2] = {item->nAzimuth, item->nElevation};
    if (!m_sdk.AddCalibratePoint(long(m_nLoginHandle), m_nSlaveChannel, master, slave, false, kMethodWaitMs)) {
        ShowIvsMessage(2, tr("Add calibrate points failed!"), parentWidget());
        return;
    }
    item->nAzimuth = slave[0];
    item->nElevation = slave[1];
    item->pMarker->SetDrawState(DrawStateIdle);
    item->pMarker->SetSelectable(false);
    item->bComplete = true;
    m_tblCalibPointWidget->item(row, 0)->setText(PointRowText(row, item));
    SetAddingPoint(false);
}

void QMasterSlaveCalibWidget::DropRow(int row)
{
    CalibPointItem* item = ItemOf(m_tblCalibPointWidget->item(row, 0));
    m_tblCalibPointWidget->removeRow(row);
    DeletePointItem(item);
}

void QMasterSlaveCalibWidget::on_m_btnDeleteCalibPoint_clicked()
{
    if (!CheckUI())
        return;
    const int row = m_tblCalibPointWidget->currentRow();
    CalibPointItem* item = ItemOf(m_tblCalibPointWidget->item(row, 0));
    if (row < 0 || !item)
        return;
    m_bCheckAdding = false;
    if (!item->bComplete) {
        SetAddingPoint(false);
        DropRow(row);
    } else {
        const int point[2] = {item->nMasterX, item->nMasterY};
        if (m_sdk.RemoveCalibratePoint(long(m_nLoginHandle), m_nSlaveChannel, point, kMethodWaitMs))
            DropRow(row);
        else
            ShowIvsMessage(2, tr("Remove calibrate point failed!"), parentWidget());
    }
    for (int r = 0; r < m_tblCalibPointWidget->rowCount(); ++r)
        if (QTableWidgetItem* cell = m_tblCalibPointWidget->item(r, 0))
            cell->setText(PointRowText(r, ItemOf(cell)));
    m_bCheckAdding = true;
}

void QMasterSlaveCalibWidget::on_m_btnCalibrate_clicked()
{
    if (!CheckUI())
        return;
    if (!m_bAddingPoint && m_tblCalibPointWidget->rowCount() < 3) {
        ShowIvsMessage(2, tr("Please calibrate three points at least!"), parentWidget());
        return;
    }
    if (m_sdk.Calibrate(long(m_nLoginHandle), m_nSlaveChannel, kCalibrateWaitMs))
        ShowIvsMessage(1, tr("Calibrate success!"), parentWidget());
    else
        ShowIvsMessage(2, tr("Calibrate failed!"), parentWidget());
}

void QMasterSlaveCalibWidget::on_m_btnPointTrack_clicked()
{
    SetTestRunning(!m_bTestRunning);
}

void QMasterSlaveCalibWidget::on_m_tblCalibPointWidget_currentItemChanged(QTableWidgetItem* current,
                                                                          QTableWidgetItem* previous)
{
    if (!m_bTakeNextChange) {
        m_bTakeNextChange = true;
        return;
    }
    if (m_bCheckAdding && m_bAddingPoint) {
        m_bTakeNextChange = false;
        m_tblCalibPointWidget->setCurrentItem(previous);
        // Whether or not the table reported the move back, the next change counts again.
        m_bTakeNextChange = true;
        ShowIvsMessage(2, tr("Please complete calibrate point config!"), parentWidget());
        m_bReselectPending = true;
        return;
    }
    if (CalibPointItem* old = ItemOf(previous))
        old->pMarker->SetVisible(false);
    CalibPointItem* item = ItemOf(current);
    if (!item) {
        m_masterOperator.SetCurrentShape(nullptr);
        return;
    }
    item->pMarker->SetVisible(true);
    // Only while the markers are on the view: a zoom region being drawn stays the current shape.
    if (m_masterOperator.ContainsShape(item->pMarker))
        m_masterOperator.SetCurrentShape(item->pMarker);
    if (item->bComplete) {
        // Back to the dome position stored with the point.
        m_sdk.PtzControlEx67(long(m_nLoginHandle), m_nSlaveChannel, item->nAzimuth, item->nElevation, kPtzExactZoom);
        (void)NetSdk_GetLastError();
    }
}

void QMasterSlaveCalibWidget::on_m_tblCalibPointWidget_itemSelectionChanged()
{
    if (!m_bReselectPending)
        return;
    m_bReselectPending = false;
    m_tblCalibPointWidget->setCurrentCell(m_tblCalibPointWidget->currentRow(), 0);
}

void QMasterSlaveCalibWidget::on_m_btnMarkMaxZoom_clicked()
{
    if (!m_sdk.MarkSceneMaxZoom(long(m_nLoginHandle), m_nSlaveChannel, kMethodWaitMs))
        ShowIvsMessage(2, tr("Mark Max Zoom Failed!"), parentWidget());
}

void QMasterSlaveCalibWidget::on_m_btnSetPresetID_clicked()
{
    m_sdk.SetPreset(long(m_nLoginHandle), m_nSlaveChannel, kDomePreset);
}

void QMasterSlaveCalibWidget::on_m_btnGotoPresetID_clicked()
{
    m_sdk.GotoPreset(long(m_nLoginHandle), m_nSlaveChannel, kDomePreset);
}

void QMasterSlaveCalibWidget::on_m_ckSlaveSelfTrackEnable_clicked()
{
    if (!CheckUI())
        return;
    if (m_bAddingPoint) {
        m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
        ShowIvsMessage(2, tr("Please complete calibrate!"), parentWidget());
        return;
    }
    if (m_nBaseTrackMode == kSelfTrackMode && m_bSelfTracking) {
        m_ckSlaveSelfTrackEnable->setChecked(true);
        return;
    }
    const int newMode = m_bSelfTracking ? m_nBaseTrackMode : kSelfTrackMode;
    const int32_t keptMode = m_trackerConfig->nTrackMode;
    m_trackerConfig->nTrackMode = newMode;
    int error = 0;
    if (m_sdk.SetConfig(long(m_nLoginHandle), "MasterSlaveTrackerGlobal", m_nMasterChannel, m_trackerConfig.get(),
                        int(sizeof(IvsMasterSlaveGlobal)), &error, kConfigWriteWaitMs)
        >= 1) {
        SetTrackMode(newMode);
        return;
    }
    // The kept record still says what the device holds.
    m_trackerConfig->nTrackMode = keptMode;
    m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
    ShowIvsMessage(2, tr("Tracking mode config failed!"), parentWidget());
}
