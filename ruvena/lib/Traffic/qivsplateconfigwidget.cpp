/*
 * Sets up the plate editor's form and carries its settings between the device, the held records
 * and the controls. The device reads fill the records, ShowCurrentScene puts them on screen,
 * GetConfigFromUI collects the edits back into them, and SaveConfig writes them out.
 * AnalysesWithoutRule gates the rule in each of these stages, so the four checks have to change
 * together. One video operator serves both draw widgets, and the tab slot chooses which of them
 * shows video.
 */
#include "Traffic/qivsplateconfigwidget.h"

#include <cstring>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "Records/ivsplatehints.h"
#include "Records/ivsrecordprep.h"
#include "Vudeve/ivsformchild.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsrulerecords.h"

// The form, the device reads and writes, and the video of the plate editor.

namespace {
constexpr int kWriteWaitMs = 7000;
// Progress items the base names.
constexpr int kItemRule = 11;
constexpr const char* kRule = "VideoAnalyseRule";
constexpr double kSpinMaximum = 100.0;
} // namespace

QIvsPlateConfigWidget::QIvsPlateConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_caps(std::make_unique<IvsAnalyseCaps>())
    , m_module(std::make_unique<IvsAnalyseModule>())
    , m_rule(std::make_unique<IvsCrossLineDetectionRule>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // A virtual call made during construction reaches this class's version, not a further
    // override. It dereferences the records, so the initialiser list must have allocated them
    // first.
    InitMembers();
    // Connected here and not in InitMembers: connecting again on a repeated call would run the
    // slot twice for each change.
    connect(&m_laneOperator, &QShapeOperator::CurShapeChanged, this, &QIvsPlateConfigWidget::CurLaneLineShapeChanged);
}

QIvsPlateConfigWidget::~QIvsPlateConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    // The lane records hang off the rows as plain numbers, which the list widget does not free, so
    // they must go while the list can still be walked.
    ClearConfigUI();
    FreeRuleBlob();
}

// Forgets the widgets without deleting them. A child that a later lookup fails to fill then stays
// null, which CheckUI reports.
void QIvsPlateConfigWidget::ClearFormPointers()
{
    m_tabMainWidget = nullptr;
    m_videoWidget_Lane = m_videoWidget_Detect = nullptr;
    m_listLaneLineWidget = nullptr;
    m_cmbPlateHints = m_cmbPlateAnalyseMode = nullptr;
    m_btnTimeSetting = nullptr;
    m_dspCameraHeight = m_dspNearDistance = m_dspFarDistance = nullptr;
}

void QIvsPlateConfigWidget::InitMembers()
{
    // The base's own members were set up by its constructor; its timers are connected once only.
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    ClearFormPointers();
    m_pConfigDialog = nullptr;
    // Zeroed in place, because assigning a fresh value could build a temporary of this very large
    // record on the stack. Until the capability is read, its limits therefore count as 0.
    std::memset(static_cast<void*>(m_caps.get()), 0, sizeof(IvsAnalyseCaps));
    ResetGlobal(m_global.get());
    PrepareModuleRead(m_module.get());
    std::memset(static_cast<void*>(m_rule.get()), 0, sizeof(IvsCrossLineDetectionRule));
    FreeRuleBlob();
    m_bListGuard = m_bShapeGuard = m_bReselectPending = false;
    m_nPreLineCount = 0;
    m_nLaneCount = 0;
    m_pDetectRegion = nullptr;
    // The ranges match the step numbers passed to the reads and writes: 0 to 3 for capability,
    // global, module and rules, and 0 to 2 for the three writes. A new step needs its range raised
    // too.
    m_loadDialog.setRange(0, 4);
    m_saveDialog.setRange(0, 3);
}

void QIvsPlateConfigWidget::SetConfigDialog(QConfigDialog* dialog)
{
    m_pConfigDialog = dialog;
}

void QIvsPlateConfigWidget::SetAnalyseModeFlag(int32_t* mode)
{
    m_pAnalyseMode = mode;
}

// Reads through the pointer on each call, so a mode filled in after SetAnalyseModeFlag still
// counts. The integer must stay alive as long as this widget may ask.
bool QIvsPlateConfigWidget::AnalysesWithoutRule() const
{
    return m_pAnalyseMode != nullptr && *m_pAnalyseMode != 0;
}

bool QIvsPlateConfigWidget::LoadUI(QString uiDir)
{
    if (m_form) {
        // Clearing comes before the form is dropped, since the rows of the old list are the only
        // way to the lane records.
        if (CheckUI())
            ClearConfigUI();
        DropForm();
    }
    ClearFormPointers();

    if (!LoadForm(uiDir, QStringLiteral("QIvsPlateConfigWidget.ui")))
        return false;

    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_listLaneLineWidget, "m_listLaneLineWidget");
    FindFormChild(m_form, m_cmbPlateHints, "m_cmbPlateHints");
    FindFormChild(m_form, m_cmbPlateAnalyseMode, "m_cmbPlateAnalyseMode");
    FindFormChild(m_form, m_btnTimeSetting, "m_btnTimeSetting");
    FindFormChild(m_form, m_videoWidget_Detect, "m_videoWidget_Detect");
    FindFormChild(m_form, m_dspCameraHeight, "m_dspCameraHeight");
    FindFormChild(m_form, m_dspNearDistance, "m_dspNearDistance");
    FindFormChild(m_form, m_dspFarDistance, "m_dspFarDistance");
    if (!CheckUI())
        return false;
    // Qt matches slots named on_object_signal to child widgets by object name, so the form must be
    // loaded by now. Buttons such as m_btnAddPreLine are reached by this name match alone, and
    // renaming one in the form cuts off its slot.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsPlateConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_tabMainWidget && m_videoWidget_Lane && m_listLaneLineWidget && m_cmbPlateHints
           && m_cmbPlateAnalyseMode && m_btnTimeSetting && m_videoWidget_Detect && m_dspCameraHeight
           && m_dspNearDistance && m_dspFarDistance;
}

void QIvsPlateConfigWidget::InitUI()
{
    CreateVideoOperators();
    InitSpinBoxes();
    InitComboViews();
}

void QIvsPlateConfigWidget::InitSpinBoxes()
{
    if (!CheckUI())
        return;
    for (QDoubleSpinBox* spin : {m_dspCameraHeight, m_dspNearDistance, m_dspFarDistance}) {
        // Decimals come first because Qt rounds the limits to them. A value set outside the range
        // is clamped: 120 would show as 100.00.
        spin->setDecimals(2);
        spin->setMinimum(0.0);
        spin->setMaximum(kSpinMaximum);
    }
}

void QIvsPlateConfigWidget::InitComboViews()
{
    if (!CheckUI())
        return;
    // The combo box takes ownership of the view it is given.
    m_cmbChls->setView(new QListView(m_cmbChls));
    m_cmbPlateHints->setView(new QListView(m_cmbPlateHints));
    m_cmbPlateAnalyseMode->setView(new QListView(m_cmbPlateAnalyseMode));
    FillPlateHints();
    m_cmbPlateAnalyseMode->clear();
    // The item data, 0 for head and 1 for tail, also equals the row index; reordering the entries
    // would break that match.
    m_cmbPlateAnalyseMode->addItem(tr("car head"), 0);
    m_cmbPlateAnalyseMode->addItem(tr("car tail"), 1);
}

void QIvsPlateConfigWidget::FillPlateHints()
{
    m_cmbPlateHints->clear();
    for (const QString& hint : IvsPlateHints())
        m_cmbPlateHints->addItem(hint);
}

// On the load task's thread: the records only.
bool QIvsPlateConfigWidget::LoadCapability()
{
    return IvsLoadReads(*this, DeviceSdk()).AnalyseCaps(0, m_caps.get());
}

// Stops at the first read that fails. With a non-zero analyse mode the rule read is skipped and
// the load still succeeds.
bool QIvsPlateConfigWidget::LoadConfig()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.Global(1, m_global.get()) || !reads.Module(2, m_module.get()))
        return false;
    return AnalysesWithoutRule() || reads.Rules(3, &m_rules, kIvsRuleBufferSmall);
}

void QIvsPlateConfigWidget::FreeRuleBlob()
{
    FreeRuleBuffer(&m_rules);
}

void QIvsPlateConfigWidget::UpdateCapabilityUI()
{
    if (m_pConfigDialog)
        m_pConfigDialog->SetSectionCount(m_caps->nTimeSectionsPerDay);
}

void QIvsPlateConfigWidget::ResetUI()
{
    // Changing the tab emits currentChanged; while the editor is not ready, the tab slot returns
    // early and leaves the video windows alone.
    SetReady(false);
    if (m_tabMainWidget)
        m_tabMainWidget->setCurrentIndex(0);
    SetReady(true);
}

void QIvsPlateConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    ShowGlobal();
    ShowModule();
    if (AnalysesWithoutRule()) {
        m_btnTimeSetting->hide();
        return;
    }
    // Undoes the hide that an earlier scene without a rule may have left behind.
    m_btnTimeSetting->show();
    LoadRuleConfig();
}

void QIvsPlateConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    GetGlobalFromUI();
    GetModuleFromUI();
    if (!AnalysesWithoutRule())
        GetRulesFromUI();
}

bool QIvsPlateConfigWidget::SaveConfig()
{
    const IvsSaveWrites writes(*this, DeviceSdk());
    // The writes go out in order and stop at the first failure, with nothing rolled back: if the
    // module write fails, the global settings have already been written.
    if (!writes.TrimmedGlobal(0, m_global.get()) || !writes.Module(1, m_module.get()))
        return false;
    if (AnalysesWithoutRule())
        return true;
    SetCurrentInfoState(kItemRule, false, 2);
    // The size passed is that of the rule descriptor, not of the buffer it refers to. Only a
    // result above 0 counts as success.
    return DeviceSdk().SetConfig(long(m_login), kRule, m_channel, &m_rules, int(sizeof(IvsAnalyseRule)), nullptr,
                                 kWriteWaitMs)
           > 0;
}

void QIvsPlateConfigWidget::CreateVideoOperators()
{
    if (!CheckUI())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    video->AddVideoWindow(m_videoWidget_Lane, &m_laneOperator, nullptr);
    video->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_videoWidget_Lane->SetShapeOperator(&m_laneOperator);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    ConnectVideoOperators();
}

void QIvsPlateConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !m_videoWidget_Lane)
        return;
    QIvsVideoOperator* video = m_videoOperators.first();
    // The player handle is an integer, widened to pointer size through intptr_t before it is cast
    // to a pointer.
    video->OpenVideo(m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))),
                     0, false);
    video->ShowVideoRegion(m_videoWidget_Lane, true);
}

void QIvsPlateConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!IsReady() || m_videoOperators.isEmpty())
        return;
    // The tab index is passed on unmapped, so the order of the tabs in the form matters here.
    m_videoOperators.first()->ShowOnlyVideoWindow(index);
}

void QIvsPlateConfigWidget::on_m_btnTimeSetting_clicked()
{
    if (!m_pConfigDialog)
        return;
    m_pConfigDialog->SetMode(0);
    m_pConfigDialog->SetRuleList(QList<NormalRuleItem*>());
    m_pConfigDialog->ShowPage();
    // Blocks in the dialog's own event loop until it closes, so mode, rule list and page have to
    // be set beforehand.
    m_pConfigDialog->exec();
}
