#include "Editors/qivsconfigwidget.h"

#include <cstring>
#include <type_traits>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qivsvideooperator.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivssplitcaps.h"

// The form of the general scenario editor and the steps that go to the current scene's page.

namespace {
template <typename T>
void Zero(T* record)
{
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}
} // namespace

QIvsConfigWidget::QIvsConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_caps(std::make_unique<IvsAnalyseCaps>())
    , m_alarmCaps(std::make_unique<IvsEventHandlerCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    InitMembers();
}

QIvsConfigWidget::~QIvsConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    if (CheckUI())
        ClearConfigUI();
    m_config.FreeRuleArea();
}

void QIvsConfigWidget::ClearFormPointers()
{
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_pages.Bind(nullptr);
}

void QIvsConfigWidget::InitMembers()
{
    ClearFormPointers();
    m_pRuleConfigDialog = nullptr;
    m_loadDialog.setRange(0, 7);
    m_saveDialog.setRange(0, 3);
    Zero(m_alarmCaps.get());
    Zero(m_splitCaps.get());
    Zero(m_sceneCaps.get());
    m_config.ZeroGlobal();
    m_config.FreeRuleArea();
    m_bSceneListReady = true;
}

void QIvsConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

QString QIvsConfigWidget::SceneKey() const
{
    return QString::fromLocal8Bit(m_config.SceneKey());
}

bool QIvsConfigWidget::LoadUI(QString uiDir)
{
    if (m_form && CheckUI())
        ClearConfigUI();
    DropForm();
    m_pages.Bind(nullptr);

    if (!LoadForm(uiDir, QStringLiteral("QIvsConfigWidget.ui")))
        return false;
    m_pages.Bind(m_form);
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_pages.CheckUI();
}

void QIvsConfigWidget::InitUI()
{
    CreateVideoOperators();
    m_pages.Wire(this, m_caps.get(), m_splitCaps.get(), m_sceneCaps.get(), m_config, m_pRuleConfigDialog);
    SetComboViews();
}

void QIvsConfigWidget::SetComboViews()
{
    // A plain view, so that the style sheet reaches the drop-down list.
    m_cmbChls->setView(new QListView(m_cmbChls));
    m_pages.SceneCombo()->setView(new QListView(m_pages.SceneCombo()));
}

void QIvsConfigWidget::UpdateCapabilityUI()
{
    FillSceneTypeList();
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_caps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(m_alarmCaps.get(), m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, AnalyseChannelCount());
}

void QIvsConfigWidget::UpdateConfigUI()
{
    m_pages.UpdateConfigUI(CurrentKey());
}

void QIvsConfigWidget::ClearConfigUI()
{
    m_pages.ClearConfigUI();
}

void QIvsConfigWidget::ResetUI()
{
    m_pages.ResetUI();
}

bool QIvsConfigWidget::CheckConfig()
{
    return m_pages.CheckConfig(CurrentKey());
}

void QIvsConfigWidget::GetConfigFromUI()
{
    m_pages.GetConfigFromUI(CurrentKey(), m_config);
}

void QIvsConfigWidget::CreateVideoOperators()
{
    if (!CheckUI())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    m_pages.SetVideoOperator(video);
    ConnectVideoOperators();
}

void QIvsConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !CheckUI())
        return;
    m_videoOperators.first()->OpenVideo(
        m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))), 0, false);
    m_pages.OpenVideo(CurrentKey());
}
