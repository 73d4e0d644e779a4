#include "MasterSlave/qivsmasterslaveconfigwidget.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include "Editors/ivsloadreads.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Records/ivsscenecaps.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivssplitcaps.h"

// The device reads of a load (on the load task's thread: records only), what the load shows, the scene-type
// change, the reset of the analyser's defaults and the redraw of its background.

namespace {
constexpr int kCapsWaitMs = 1000;
constexpr int kConfigWaitMs = 3000;

// The tracking modes a combo offers, by the index of their capability flag; modes 1 and 3 are not offered.
struct TrackModeName
{
    int mode;
    const char* text;
};
constexpr TrackModeName kTrackModes[] = {
    {0, QT_TRANSLATE_NOOP("QIvsMasterSlaveConfigWidget", "Alarm Tracking")},
    {2, QT_TRANSLATE_NOOP("QIvsMasterSlaveConfigWidget", "Auto Object Tracking")},
    {4, QT_TRANSLATE_NOOP("QIvsMasterSlaveConfigWidget", "Mix Tracking")},
    {5, QT_TRANSLATE_NOOP("QIvsMasterSlaveConfigWidget", "Slave Self Tracking")},
};

// A float number of seconds as the spin box shows it: toward zero, within the int range.
int WholeSeconds(float seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    const double whole = std::trunc(double(seconds));
    if (whole >= 2147483647.0)
        return 2147483647;
    if (whole <= -2147483648.0)
        return -2147483647 - 1;
    return int(whole);
}
} // namespace

bool QIvsMasterSlaveConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    return reads.MasterSlaveCaps(0, m_masterSlaveCaps.get()) && reads.AnalyseCaps(1, m_caps.get())
           && reads.LinkageCaps(2, m_alarmCaps.get(), m_splitCaps.get(), IvsLoadReads::EventCapsStart::AsHeld);
}

bool QIvsMasterSlaveConfigWidget::LoadConfig()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.SlaveCalibratePoints(4, m_calibPoints.get()) || !reads.TrackerGlobal(5, m_trackerConfig.get()))
        return false;

    if (!m_config.Read(DeviceSdk(), long(m_login), m_channel, 6,
                       [this](int item, int step) { SetCurrentInfoState(item, true, step); }))
        return false;

    return reads.SceneCaps(9, *m_caps, m_config.SceneKey(), m_sceneCaps.get());
}

bool QIvsMasterSlaveConfigWidget::SelectSceneCaps(const QByteArray& sceneType)
{
    return FindSceneCaps(*m_caps, sceneType, m_sceneCaps.get());
}

void QIvsMasterSlaveConfigWidget::FillSceneTypeCombo()
{
    m_bSceneComboReady = false;
    m_cmbSceneType->clear();
    const int count = std::clamp(m_caps->nSceneTypeCount, 0, kIvsMaxSceneTypes);
    for (int i = 0; i < count; ++i) {
        const char* name = m_caps->szSceneTypes[i];
        const QByteArray key(name, int(qstrnlen(name, sizeof m_caps->szSceneTypes[i])));
        m_cmbSceneType->addItem(TranslateSceneType(key.constData()), QString::fromLocal8Bit(key));
    }
    m_bSceneComboReady = true;
    FillTrackingModeCombo();
}

void QIvsMasterSlaveConfigWidget::FillTrackingModeCombo()
{
    m_cmbTrackingMode->clear();
    for (const TrackModeName& mode : kTrackModes)
        if (m_masterSlaveCaps->trackModes[mode.mode] == 1)
            m_cmbTrackingMode->addItem(tr(mode.text), mode.mode);
}

void QIvsMasterSlaveConfigWidget::UpdateCapabilityVisibility()
{
    m_labJitter->setVisible(m_sceneCaps->bJitter != 0);
    m_spJitter->setVisible(m_sceneCaps->bJitter != 0);
    m_ckDejitter->setVisible(m_sceneCaps->bDejitter != 0);
    m_labDetectBalance->setVisible(m_sceneCaps->bDetectBalance != 0);
    m_cmbDetectBalance->setVisible(m_sceneCaps->bDetectBalance != 0);
}

void QIvsMasterSlaveConfigWidget::ShowTrackerConfig()
{
    m_widMasterSlaveCalib->SetDevice(int(m_login), m_channel, m_channel + 1, kSlaveSpeed);
    m_widMasterSlaveCalib->SetCalibPoints(*m_calibPoints);
    m_widMasterSlaveCalib->SetTrackerConfig(*m_trackerConfig);
    m_widMasterSlaveCalib->ShowCalibConfig();
    m_cmbZoomType->setCurrentIndex(m_cmbZoomType->findData(m_trackerConfig->nZoomType));
    m_cmbTrackingMode->setCurrentIndex(m_cmbTrackingMode->findData(m_trackerConfig->nTrackMode));
    m_spPollTrackTime->setValue(WholeSeconds(m_trackerConfig->fPollTrackTime));
    m_spSelectPointTrackTime->setValue(WholeSeconds(m_trackerConfig->fSelectPointTrackTime));
    m_hsTrackZoomLevel->setValue(m_trackerConfig->nTrackZoomLevel);
}

void QIvsMasterSlaveConfigWidget::on_m_cmbSceneType_currentIndexChanged(int index)
{
    if (!m_bSceneComboReady || index < 0)
        return;
    const QByteArray scene = m_cmbSceneType->itemData(index).toString().toLocal8Bit();
    m_bSceneComboReady = false;
    ClearConfigUI();
    // The old scene's global, module and rule configurations go at once; tracking and calibration
    // points stay.
    m_config.ResetToScene(scene);
    m_config.Module()->modules[0].bAntiDisturbance = 0;
    SelectSceneCaps(scene);
    UpdateConfigUI();
    ShowCurrentScene();
    m_bSceneComboReady = true;
}

void QIvsMasterSlaveConfigWidget::on_m_btnResetDefaultParam_clicked()
{
    if (!DeviceSdk().ResetInternalOptions(long(m_login), m_channel, kConfigWaitMs)) {
        ShowIvsMessage(2, tr("Reset Default Params Failed!"), parentWidget());
        return;
    }
    ShowIvsMessage(1, tr("Reset Default Params Success!"), parentWidget());
    ClearConfigUI();
    ResetUI();
    if (!LoadConfig()) {
        // The display is cleared and the records only partly read again: a save from here would put the
        // empty display over what the device keeps, so the editor stays disabled as after a failed load.
        SetWidgetsEnabled(false);
        ShowIvsMessage(3, tr("Get Configuration Information Failed!"), parentWidget());
        return;
    }
    UpdateConfigUI();
    ShowCurrentScene();
}

void QIvsMasterSlaveConfigWidget::on_m_btnRedrawBG_clicked()
{
    if (DeviceSdk().SetModuleState(long(m_login), m_channel, 1, -1, kCapsWaitMs))
        ShowIvsMessage(1, tr("ReDraw Background Success!"), parentWidget());
    else
        ShowIvsMessage(2, tr("ReDraw BackGroud Failed!"), parentWidget());
}
