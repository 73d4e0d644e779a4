#include "MasterSlave/qivsmasterslavetrafficeventconfigwidget.h"

#include "Dialogs/qruleconfigdialog.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "MasterSlave/qmasterslaveparkingwidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsmasterslave.h"

// What the editor tells the parking page of a master channel.

void QIvsMasterSlaveTrafficEventConfigWidget::BindParkingPage()
{
    m_parkingPageWidget = m_form->findChild<QWidget*>(QStringLiteral("m_masterSlaveParkingPage"));
    m_masterSlaveParkingPage = qobject_cast<QMasterSlaveParkingWidget*>(m_parkingPageWidget);
    // Only the page's own class edits a master channel.
    if (!m_masterSlaveParkingPage)
        m_parkingPageWidget = nullptr;
}

void QIvsMasterSlaveTrafficEventConfigWidget::InitParkingPage()
{
    if (!m_masterSlaveParkingPage)
        return;
    QMasterSlaveCalibWidget* calib = m_masterSlaveParkingPage->GetCalibWidget();
    if (calib) {
        calib->SetVideoOperator(MasterOperator());
        // Slave self-tracking off means the tracker follows the master's alarms.
        calib->SetBaseTrackMode(1);
    }
    m_masterSlaveParkingPage->SetMasterSlaveCaps(m_masterSlaveCaps.get());
    m_masterSlaveParkingPage->SetCapsRecords(m_caps.get(), m_splitCaps.get(), m_sceneCaps.get());
    m_masterSlaveParkingPage->SetTrackerRecords(m_calibPoints.get(), m_trackerConfig.get());
    m_masterSlaveParkingPage->SetGlobalConfig(m_config.Global());
    m_masterSlaveParkingPage->SetModuleConfig(m_config.Module());
    m_masterSlaveParkingPage->SetRuleConfig(m_config.Rules());
    // The entry widget hands the dialog over before the form exists.
    if (m_pRuleConfigDialog)
        m_masterSlaveParkingPage->SetRuleConfigDialog(m_pRuleConfigDialog);
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingSetRuleDialog()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->SetRuleConfigDialog(m_pRuleConfigDialog);
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingSetVideoOperators()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->SetVideoOperators(MasterOperator(), SlaveOperator());
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingUpdateCapabilityUI()
{
    if (!m_masterSlaveParkingPage)
        return;
    m_masterSlaveParkingPage->LoadCameraTypes();
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_caps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(m_alarmCaps.get(), m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, AnalyseChannelCount());
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingUpdateConfigUI()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->UpdateRuleCaps();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingClearConfigUI()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->ClearConfigUI();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingResetUI()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->ResetUI();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingShowConfig()
{
    if (!m_masterSlaveParkingPage)
        return;
    if (QMasterSlaveCalibWidget* calib = m_masterSlaveParkingPage->GetCalibWidget())
        calib->SetDevice(int(m_login), m_channel, m_channel + 1, kSlaveSpeed);
    m_masterSlaveParkingPage->ShowConfig();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::ParkingCheckConfig()
{
    return m_masterSlaveParkingPage && m_masterSlaveParkingPage->CheckConfig();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingGetConfig()
{
    if (!m_masterSlaveParkingPage)
        return;
    m_masterSlaveParkingPage->GetTrackerConfig(m_trackerConfig.get());
    m_masterSlaveParkingPage->GetLaneConfig(m_config.Global());
    m_masterSlaveParkingPage->GetModuleConfig(m_config.Module());
    m_masterSlaveParkingPage->GetRuleConfig(m_config.Rules());
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingAfterTrackerSaved()
{
    if (!m_masterSlaveParkingPage)
        return;
    if (QMasterSlaveCalibWidget* calib = m_masterSlaveParkingPage->GetCalibWidget()) {
        calib->SetTrackerConfig(*m_trackerConfig);
        calib->SetTrackMode(m_trackerConfig->nTrackMode);
    }
}

void QIvsMasterSlaveTrafficEventConfigWidget::ParkingOpenVideo()
{
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->OpenVideo();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_stackedConfigWidget && m_parkingPageWidget && m_slavePlatePage;
}
