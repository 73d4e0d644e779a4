#include "Editors/qivspeoplecounterconfigwidget.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Editors/ivsloadreads.h"
#include "Pages/normalruleitem.h"
#include "netsdk/ivsanalysecaps.h"

// The form, the device reads and writes, and the video of the people-counting editor.

QIvsPeopleCounterConfigWidget::QIvsPeopleCounterConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_caps(std::make_unique<IvsAnalyseCaps>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    InitMembers();
}

QIvsPeopleCounterConfigWidget::~QIvsPeopleCounterConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    ClearConfigUI();
    m_config.FreeRuleArea();
}

void QIvsPeopleCounterConfigWidget::InitMembers()
{
    // The base's own members were set up by its constructor; its timers are connected once only.
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_ObjFilter = m_videoWidget_Rule = nullptr;
    m_ckPlayPauseObjFilter = nullptr;
    m_edtRuleName = nullptr;
    m_spRecordInterval = m_spCameraAngle = nullptr;
    m_loadDialog.setRange(0, 4);
    m_saveDialog.setRange(0, 3);
    m_config.ZeroGlobal();
    m_config.FreeRuleArea();
    m_pDetectShape = nullptr;
    m_pSizeShape = nullptr;
    m_pRule = nullptr;
}

void QIvsPeopleCounterConfigWidget::SetConfigDialog(QConfigDialog* dialog)
{
    m_pConfigDialog = dialog;
}

bool QIvsPeopleCounterConfigWidget::LoadUI(QString uiDir)
{
    DropForm();
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_ObjFilter = m_videoWidget_Rule = nullptr;
    m_ckPlayPauseObjFilter = nullptr;
    m_edtRuleName = nullptr;
    m_spRecordInterval = m_spCameraAngle = nullptr;

    if (!LoadForm(uiDir, QStringLiteral("QIvsPeopleCounterConfigWidget.ui")))
        return false;

    auto find = [this](auto*& child, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(child)>>;
        child = m_form->findChild<T*>(QLatin1String(name));
    };
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_videoWidget_ObjFilter, "m_videoWidget_ObjFilter");
    find(m_ckPlayPauseObjFilter, "m_ckPlayPauseObjFilter");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_edtRuleName, "m_edtRuleName");
    find(m_spRecordInterval, "m_spRecordInterval");
    find(m_spCameraAngle, "m_spCameraAngle");
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsPeopleCounterConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_tabMainWidget && m_videoWidget_Detect && m_videoWidget_ObjFilter
           && m_ckPlayPauseObjFilter && m_videoWidget_Rule && m_edtRuleName && m_spRecordInterval && m_spCameraAngle;
}

void QIvsPeopleCounterConfigWidget::InitUI()
{
    CreateVideoOperators();
    m_edtRuleName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[\\w]+"), Qt::CaseSensitive), m_edtRuleName));
    m_edtRuleName->setMaxLength(21);
    m_spRecordInterval->setRange(1, 10);
    m_spCameraAngle->setRange(0, 90);
    m_cmbChls->setView(new QListView(m_cmbChls));
}

// On the load task's thread: the records only.
bool QIvsPeopleCounterConfigWidget::LoadCapability()
{
    return IvsLoadReads(*this, DeviceSdk()).AnalyseCaps(0, m_caps.get());
}

bool QIvsPeopleCounterConfigWidget::LoadConfig()
{
    return m_config.Read(DeviceSdk(), long(m_login), m_channel, 1,
                         [this](int item, int step) { SetCurrentInfoState(item, true, step); });
}

void QIvsPeopleCounterConfigWidget::UpdateCapabilityUI()
{
    if (m_pConfigDialog)
        m_pConfigDialog->SetSectionCount(m_caps->nTimeSectionsPerDay);
}

void QIvsPeopleCounterConfigWidget::ResetUI()
{
    SetReady(false);
    if (m_tabMainWidget)
        m_tabMainWidget->setCurrentIndex(0);
    SetReady(true);
}

bool QIvsPeopleCounterConfigWidget::SaveConfig()
{
    return m_config.Write(DeviceSdk(), long(m_login), m_channel,
                          [this](int item, int step) { SetCurrentInfoState(item, false, step); });
}

void QIvsPeopleCounterConfigWidget::CreateVideoOperators()
{
    if (!CheckUI())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    video->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    video->AddVideoWindow(m_videoWidget_ObjFilter, &m_sizeOperator, m_ckPlayPauseObjFilter);
    video->AddVideoWindow(m_videoWidget_Rule, &m_ruleOperator, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_ObjFilter->SetShapeOperator(&m_sizeOperator);
    m_videoWidget_Rule->SetShapeOperator(&m_ruleOperator);
    m_ckPlayPauseObjFilter->setProperty("PlayPause", true);
    ConnectVideoOperators();
}

void QIvsPeopleCounterConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !m_videoWidget_Detect)
        return;
    QIvsVideoOperator* video = m_videoOperators.first();
    video->OpenVideo(m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))),
                     0, false);
    video->ShowVideoRegion(m_videoWidget_Detect, true);
}

void QIvsPeopleCounterConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!IsReady() || m_videoOperators.isEmpty())
        return;
    m_videoOperators.first()->ShowOnlyVideoWindow(index);
}
