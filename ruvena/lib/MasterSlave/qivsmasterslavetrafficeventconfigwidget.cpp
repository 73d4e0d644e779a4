#include "MasterSlave/qivsmasterslavetrafficeventconfigwidget.h"

#include <cstring>

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Drawing/qivsvideooperator.h"
#include "MasterSlave/qslaveplatewidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivssplitcaps.h"

// The form of the master-slave traffic editor, its two video operators and the steps of the editor base,
// each going to the page of the current channel's kind.

QIvsMasterSlaveTrafficEventConfigWidget::QIvsMasterSlaveTrafficEventConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_masterSlaveCaps(std::make_unique<IvsMasterSlaveCaps>())
    , m_caps(std::make_unique<IvsAnalyseCaps>())
    , m_alarmCaps(std::make_unique<IvsEventHandlerCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
    , m_calibPoints(std::make_unique<IvsCalibratePointList>())
    , m_trackerConfig(std::make_unique<IvsMasterSlaveGlobal>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    InitMembers();
}

QIvsMasterSlaveTrafficEventConfigWidget::~QIvsMasterSlaveTrafficEventConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    if (CheckUI()) {
        if (IsMasterChannel())
            ParkingClearConfigUI();
        else
            m_slavePlatePage->ClearUI();
    }
    m_config.FreeRuleArea();
}

void QIvsMasterSlaveTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
    ParkingSetRuleDialog();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ClearFormPointers()
{
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_stackedConfigWidget = nullptr;
    m_masterSlaveParkingPage = nullptr;
    m_parkingPageWidget = nullptr;
    m_slavePlatePage = nullptr;
}

void QIvsMasterSlaveTrafficEventConfigWidget::InitMembers()
{
    ClearFormPointers();
    m_loadDialog.setRange(0, 10);
    m_saveDialog.setRange(0, 4);
    std::memset(static_cast<void*>(m_alarmCaps.get()), 0, sizeof(IvsEventHandlerCaps));
    std::memset(static_cast<void*>(m_splitCaps.get()), 0, sizeof(IvsSplitCaps));
    m_config.ZeroGlobal();
    m_config.FreeRuleArea();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadUI(QString uiDir)
{
    if (m_form) {
        if (CheckUI())
            ClearConfigUI();
        DropForm();
    }
    ClearFormPointers();
    if (!LoadForm(uiDir, QStringLiteral("QIvsMasterSlaveTrafficEventConfigWidget.ui")))
        return false;
    m_stackedConfigWidget = m_form->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"));
    BindParkingPage();
    m_slavePlatePage = m_form->findChild<QSlavePlateWidget*>(QStringLiteral("m_slavePlatePage"));
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

QIvsVideoOperator* QIvsMasterSlaveTrafficEventConfigWidget::MasterOperator() const
{
    return m_videoOperators.value(0, nullptr);
}

QIvsVideoOperator* QIvsMasterSlaveTrafficEventConfigWidget::SlaveOperator() const
{
    return m_videoOperators.value(1, nullptr);
}

void QIvsMasterSlaveTrafficEventConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    CreateVideoOperators();
    InitParkingPage();
    m_slavePlatePage->SetCapsRecord(m_caps.get());
    m_slavePlatePage->SetGlobalRecord(m_config.Global());
    m_slavePlatePage->SetModuleRecord(m_config.Module());
    m_cmbChls->setView(new QListView(m_cmbChls));
}

void QIvsMasterSlaveTrafficEventConfigWidget::CreateVideoOperators()
{
    if (!CheckUI())
        return;
    m_videoOperators.append(new QIvsVideoOperator(1));
    m_videoOperators.append(new QIvsVideoOperator(2));
    ParkingSetVideoOperators();
    m_slavePlatePage->SetVideoOperator(SlaveOperator());
    ConnectVideoOperators();
}

void QIvsMasterSlaveTrafficEventConfigWidget::UpdateCapabilityUI()
{
    if (CheckUI() && IsMasterChannel())
        ParkingUpdateCapabilityUI();
}

void QIvsMasterSlaveTrafficEventConfigWidget::UpdateConfigUI()
{
    if (CheckUI() && IsMasterChannel())
        ParkingUpdateConfigUI();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    if (IsMasterChannel())
        ParkingClearConfigUI();
    else
        m_slavePlatePage->ClearUI();
}

void QIvsMasterSlaveTrafficEventConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    if (IsMasterChannel()) {
        m_stackedConfigWidget->setCurrentWidget(m_parkingPageWidget);
        ParkingResetUI();
    } else {
        m_stackedConfigWidget->setCurrentWidget(m_slavePlatePage);
    }
}

void QIvsMasterSlaveTrafficEventConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    if (IsMasterChannel())
        ParkingShowConfig();
    else
        m_slavePlatePage->ShowConfig();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    return IsMasterChannel() ? ParkingCheckConfig() : m_slavePlatePage->CheckDetect();
}

void QIvsMasterSlaveTrafficEventConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    if (IsMasterChannel()) {
        ParkingGetConfig();
        return;
    }
    m_slavePlatePage->GetSceneFromUI(m_config.Global());
    m_slavePlatePage->GetModuleFromUI(m_config.Module());
}

void QIvsMasterSlaveTrafficEventConfigWidget::OpenChannel(QIvsVideoOperator* videoOperator, int channel)
{
    auto* player = reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(channel)));
    videoOperator->OpenVideo(m_login, channel, player, 0, false);
}

void QIvsMasterSlaveTrafficEventConfigWidget::OpenVideo()
{
    if (m_videoOperators.size() < 2 || !CheckUI())
        return;
    if (IsMasterChannel()) {
        OpenChannel(MasterOperator(), m_channel);
        OpenChannel(SlaveOperator(), m_channel + 1);
        ParkingOpenVideo();
    } else {
        OpenChannel(SlaveOperator(), m_channel);
        m_slavePlatePage->ShowVideo();
    }
}
