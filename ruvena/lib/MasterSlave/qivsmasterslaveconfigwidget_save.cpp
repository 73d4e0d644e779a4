#include "MasterSlave/qivsmasterslaveconfigwidget.h"

#include <QComboBox>
#include <QSlider>
#include <QSpinBox>

#include "Editors/ivssavewrites.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Pages/qobjectfilterwidget.h"
#include "Vudeve/ivsmessage.h"
#include "netsdk/ivsmasterslave.h"

// What Apply and Save check, take from the form and write: the tracker configuration first, then the
// scene's global, module and rule configurations.

bool QIvsMasterSlaveConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), parentWidget());
        return false;
    }
    return CheckCalibration() && m_widObjFilterConfig->CheckFilterShapes() && CheckRules() && CheckObjectFilters();
}

void QIvsMasterSlaveConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    GetTrackerFromUI();
    GetGlobalFromUI();
    GetModuleFromUI();
    GetRulesFromUI();
}

void QIvsMasterSlaveConfigWidget::GetTrackerFromUI()
{
    m_trackerConfig->nSize = int32_t(sizeof(IvsMasterSlaveGlobal));
    m_widMasterSlaveCalib->GetTrackerConfig(m_trackerConfig.get());
    // The tracking mode of this page replaces what the calibration page wrote in the same field.
    m_trackerConfig->nZoomType = m_cmbZoomType->currentIndex() >= 0 ? m_cmbZoomType->currentData().toInt() : 0;
    m_trackerConfig->nTrackMode =
        m_cmbTrackingMode->currentIndex() >= 0 ? m_cmbTrackingMode->currentData().toInt() : 0;
    m_trackerConfig->fPollTrackTime = float(m_spPollTrackTime->value());
    m_trackerConfig->fSelectPointTrackTime = float(m_spSelectPointTrackTime->value());
    m_trackerConfig->nTrackZoomLevel = m_hsTrackZoomLevel->value();
}

bool QIvsMasterSlaveConfigWidget::SaveConfig()
{
    if (!IvsSaveWrites(*this, DeviceSdk()).TrackerGlobal(0, m_trackerConfig.get()))
        return false;
    m_widMasterSlaveCalib->SetTrackerConfig(*m_trackerConfig);
    m_widMasterSlaveCalib->SetTrackMode(m_trackerConfig->nTrackMode);
    return m_config.Write(
        DeviceSdk(), long(m_login), m_channel,
        [this](int item, int step) { SetCurrentInfoState(item, false, step + 1); },
        [this] { m_bCalibUnsaved = false; });
}
