/*
 * Builds a tabbed settings page from a form loaded at run time, then moves values between its
 * controls, the host's records and the device. Control runs from InitView (load, bind, set up)
 * through SetVideoOperator and the capability and record setters to UpdateCapabilityUI and
 * UpdateConfigUI, which fill the page. CheckConfig validates the content without writing it back.
 * CheckUI guards the methods that touch bound children, so a failed load leaves them doing
 * nothing. While m_bReady is off, the tab and stack handlers ignore page changes made by code.
 * Video windows are addressed by position, so registration order, the enums and the form's tab
 * order must agree.
 */
#include "Pages/qnormalconfigwidget.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Pages/calibareatree.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/recordpolygon.h"
#include "Pages/rulenameinput.h"
#include "Records/ivsrecordprep.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"

namespace {
// The main tabs, counted with the calibration tab present.
enum MainTab { kTabDetect = 0, kTabCalib = 1, kTabGlobalFilter = 2, kTabRule = 3 };
// The windows registered on the video operator, in registration order.
enum VideoWindow { kWinDetect = 0, kWinCalib = 1, kWinGlobalFilter = 2, kWinRule = 3, kWinCustomFilter = 4 };
// Applies to each device request, not to a whole action: a successful reset followed by the two
// default reads can take three such waits, 9 seconds in all.
constexpr int kConfigReadWaitMs = 3000;
} // namespace

// The operators are members, so these two connections outlive any form and need no renewal when
// LoadUI runs again. The rule operator gets no connection here.
QNormalConfigWidget::QNormalConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    // Passing the page to the layout installs it, and LoadUI later reaches it through layout() to
    // add the form. Without it that call would return null.
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(&m_detectOperator, &QShapeOperator::CurShapeChanged, this, &QNormalConfigWidget::CurDetectShapeChanged);
    connect(&m_calibOperator, &QShapeOperator::CurShapeChanged, this, &QNormalConfigWidget::CurCalibShapeChanged);
}

// The form is deleted by hand because QWidget's own destructor removes children only after this
// class's members, the shape operators among them, are already destroyed.
QNormalConfigWidget::~QNormalConfigWidget()
{
    if (m_form && CheckUI())
        ClearContent();
    // ClearContent ends by switching the flag on, so it has to go off again here. Otherwise a tab
    // or stack change signalled while the form is torn down could still run the handlers.
    m_bReady = false;
    // The canvases go before the operators they point to.
    delete m_form;
    m_form = nullptr;
}

void QNormalConfigWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    // Setup comes before the style, so the dynamic property InitUI sets on the play/pause box
    // already exists when style sheet selectors are evaluated.
    InitUI();
    setStyleSheet(styleSheet);
}

// Can be called again to replace the form. It returns false both when the file yields no form and
// when a bound child is missing; in the second case the partial form stays in m_form, CheckUI
// keeps failing, and the next call or the destructor deletes it.
bool QNormalConfigWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        // The old content is cleared while its widgets still exist. An incomplete form is skipped,
        // since clearing would use children that were not found.
        if (CheckUI())
            ClearContent();
        m_form->setParent(nullptr);
        delete m_form;
    }
    // Every bound pointer is reset before loading, because the children died with the old form. If
    // the load then fails, CheckUI sees nulls instead of dangling pointers.
    m_form = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_Calib = m_videoWidget_Rule = nullptr;
    m_trDetectRegion = m_trCalibDetail = nullptr;
    m_wSceneCalib = m_ruleInfoPage = m_widObjFilterBG = m_customObjFilterPage = nullptr;
    m_ckPlayPauseCalib = m_ckDejitter = m_ckAntiDisturbance = nullptr;
    m_dspVerRealLength = m_dspHorRealLength = nullptr;
    m_widObjFilterConfig = m_widCustomObjFilterConfig = nullptr;
    m_stackedRuleWidget = nullptr;
    m_tblRulesWidget = nullptr;
    m_edtRuleName = nullptr;
    m_cmbRuleType = m_cmbDetectBalance = nullptr;
    m_rdGlobalObjFilter = m_rdCustomObjFilter = nullptr;
    m_labJitter = m_labDetectBalance = nullptr;
    m_spJitter = nullptr;
    m_hSliderSensitivity = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QNormalConfigWidget.ui"), this);
    if (!m_form)
        return false;
    layout()->addWidget(m_form);

    // The lambda deduces the widget class from the member it fills, so a child must match in both
    // name and class. A combo box in the form under a name bound to a QLabel gives null, and
    // LoadUI returns false.
    auto find = [this](auto*& child, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(child)>>;
        child = m_form->findChild<T*>(QLatin1String(name));
    };
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_wSceneCalib, "m_wSceneCalib");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_dspVerRealLength, "m_dspVerRealLength");
    find(m_dspHorRealLength, "m_dspHorRealLength");
    find(m_trCalibDetail, "m_trCalibDetail");
    find(m_widObjFilterConfig, "m_widObjFilterConfig");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_tblRulesWidget, "m_tblRulesWidget");
    find(m_edtRuleName, "m_edtRuleName");
    find(m_cmbRuleType, "m_cmbRuleType");
    find(m_widObjFilterBG, "m_widObjFilterBG");
    find(m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    find(m_rdCustomObjFilter, "m_rdCustomObjFilter");
    find(m_customObjFilterPage, "m_customObjFilterPage");
    find(m_widCustomObjFilterConfig, "m_widCustomObjFilterConfig");
    find(m_labJitter, "m_labJitter");
    find(m_spJitter, "m_spJitter");
    find(m_hSliderSensitivity, "m_hSliderSensitivity");
    find(m_ckDejitter, "m_ckDejitter");
    find(m_ckAntiDisturbance, "m_ckAntiDisturbance");
    find(m_labDetectBalance, "m_labDetectBalance");
    find(m_cmbDetectBalance, "m_cmbDetectBalance");
    if (!CheckUI())
        return false;
    // Qt pairs slots named on_<object>_<signal> with children of that object name, so the form
    // must already be in place. Run it once per form: a second run would connect each slot twice.
    // Renaming a child in the form or a slot here breaks the pairing without a build error.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QNormalConfigWidget::CheckUI() const
{
    const bool complete = m_form && m_tabMainWidget && m_videoWidget_Detect && m_trDetectRegion && m_wSceneCalib
                          && m_videoWidget_Calib && m_ckPlayPauseCalib && m_dspVerRealLength && m_dspHorRealLength
                          && m_trCalibDetail && m_widObjFilterConfig && m_stackedRuleWidget && m_ruleInfoPage
                          && m_videoWidget_Rule && m_tblRulesWidget && m_edtRuleName && m_cmbRuleType
                          && m_widObjFilterBG && m_rdGlobalObjFilter && m_rdCustomObjFilter && m_customObjFilterPage
                          && m_widCustomObjFilterConfig && m_labJitter && m_spJitter && m_hSliderSensitivity
                          && m_ckDejitter && m_ckAntiDisturbance && m_labDetectBalance && m_cmbDetectBalance;
    // The && stops at the first false value, so the two filter widgets are called only once their
    // pointers are known to be set.
    return complete && m_widObjFilterConfig->CheckUI() && m_widCustomObjFilterConfig->CheckUI();
}

void QNormalConfigWidget::InitUI()
{
    // Taken while the form still holds the tab, because removeTab drops the title and
    // UpdateCapabilityUI needs it to insert the tab again.
    m_strCalibTabTitle = m_tabMainWidget->tabText(m_tabMainWidget->indexOf(m_wSceneCalib));
    m_widCustomObjFilterConfig->SetCustomMode(true);
    connect(m_widCustomObjFilterConfig, &QObjectFilterWidget::BackControlClicked, this,
            &QNormalConfigWidget::on_ctrlCustomObjFilterBack_clicked);
    m_tblRulesWidget->setColumnCount(1);
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_cmbRuleType->setView(new QListView(m_cmbRuleType));
    m_cmbDetectBalance->setView(new QListView(m_cmbDetectBalance));
    // Entries from the form are dropped so that only these three remain. Their data values, not
    // their positions or translated texts, are what ShowDeviceDefaultParams matches against
    // nDetectBalance.
    m_cmbDetectBalance->clear();
    m_cmbDetectBalance->addItem(tr("Split the difference"), 0);
    m_cmbDetectBalance->addItem(tr("Less misinformation"), 1);
    m_cmbDetectBalance->addItem(tr("Less fail to report sth."), 2);

    SetStaffLengthInputs(m_dspHorRealLength, m_dspVerRealLength);
    // The range also clamps values set by code: a device jitter of 120 would show as 100, and
    // GetGlobalConfigFromUI would then write 100.
    m_spJitter->setRange(0, 100);
    SetRuleNameInput(m_edtRuleName);
    m_hSliderSensitivity->setRange(1, 10);
    m_hSliderSensitivity->setPageStep(1);
    // Comes last, so that changes made during the first setup do not reach the page handlers.
    m_bReady = true;
}

void QNormalConfigWidget::ClearContent()
{
    m_bReady = false;
    ClearCalibration();
    ClearDetectRegions();
    ClearRules();
    m_bReady = true;
}

// Call it after a successful InitView: with an incomplete form the pointer is kept but no window
// is registered.
void QNormalConfigWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    m_pVideoOperator = videoOperator;
    if (!m_pVideoOperator || !CheckUI())
        return;
    // ShowOnlyVideoWindow is later given the position of a window in this sequence, so the five
    // calls must keep the order of the VideoWindow enum. Swapping two of them would show the wrong
    // canvas for a tab.
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Calib, &m_calibOperator, m_ckPlayPauseCalib);
    m_pVideoOperator->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(),
                                     m_widObjFilterConfig->GetShapeOperator(),
                                     m_widObjFilterConfig->GetPlayPauseButton());
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Rule, &m_ruleOperator, nullptr);
    m_pVideoOperator->AddVideoWindow(m_widCustomObjFilterConfig->GetVideoWidget(),
                                     m_widCustomObjFilterConfig->GetShapeOperator(),
                                     m_widCustomObjFilterConfig->GetPlayPauseButton());
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_Calib->SetShapeOperator(&m_calibOperator);
    m_videoWidget_Rule->SetShapeOperator(&m_ruleOperator);
}

// Only the pointers are stored. The controls follow when UpdateCapabilityUI runs, and the records
// must stay alive as long as the page uses them.
void QNormalConfigWidget::SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps,
                                          IvsSceneCaps* sceneCaps)
{
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

// Like the module and rule setters below, this changes no control; the page is refilled by
// UpdateConfigUI.
void QNormalConfigWidget::SetGlobalConfig(IvsAnalyseGlobal* global)
{
    m_pGlobalConfig = global;
}

void QNormalConfigWidget::SetModuleConfig(IvsAnalyseModule* module)
{
    m_pModuleConfig = module;
}

void QNormalConfigWidget::SetRuleConfig(IvsAnalyseRule* ruleList)
{
    m_pRuleConfig = ruleList;
}

// Set the dialog before UpdateCapabilityUI, which is where it receives the scene's capabilities.
void QNormalConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

// The reset and the default reads address the device with these two values, so they must be set
// before either is requested.
void QNormalConfigWidget::SetDeviceInfo(long loginHandle, int channel)
{
    m_loginHandle = loginHandle;
    m_channel = channel;
}

int QNormalConfigWidget::MaxExcludeRegions() const
{
    return RecordExcludeRegionLimit(m_pAnalyseCaps);
}

void QNormalConfigWidget::UpdateCapabilityUI()
{
    if (!CheckUI() || !m_pSceneCaps)
        return;
    // Hidden controls keep their values. GetGlobalConfigFromUI still copies the jitter value then,
    // but marks it as not valid.
    m_labJitter->setVisible(m_pSceneCaps->bJitter != 0);
    m_spJitter->setVisible(m_pSceneCaps->bJitter != 0);
    m_ckDejitter->setVisible(m_pSceneCaps->bDejitter != 0);
    m_ckAntiDisturbance->setVisible(m_pSceneCaps->bAntiDisturbance != 0);
    m_labDetectBalance->setVisible(m_pSceneCaps->bDetectBalance != 0);
    m_cmbDetectBalance->setVisible(m_pSceneCaps->bDetectBalance != 0);

    // Inserting or removing a tab can change the current index and emit currentChanged. The flag
    // is saved and restored, not simply switched on, so a page that was not ready stays so.
    const bool wasReady = m_bReady;
    m_bReady = false;
    const int calibIndex = m_tabMainWidget->indexOf(m_wSceneCalib);
    if (m_pSceneCaps->nMaxCalibrateAreas > 0) {
        if (calibIndex < 0)
            m_tabMainWidget->insertTab(kTabCalib, m_wSceneCalib, m_strCalibTabTitle);
    } else if (calibIndex >= 0) {
        // removeTab does not delete the page widget, so m_wSceneCalib stays valid and indexOf
        // returns -1 for it. That -1 is how the code recognises the absent tab, here and in
        // ShowCurrentVideoWindow.
        m_tabMainWidget->removeTab(calibIndex);
    }
    m_bReady = wasReady;

    // Bounds the count from the capability record: -1 becomes 0, and anything above
    // kIvsMaxRuleCaps becomes that limit. One counter per type follows, each starting at zero.
    const int ruleTypes = std::clamp(m_pSceneCaps->nRuleCount, 0, kIvsMaxRuleCaps);
    m_ruleCounters = QVector<int>(ruleTypes, 0);
    FillRuleTypeCombo(-1);
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_pSceneCaps);

    // Without an analyser capability record the area ratio counts as unsupported. Both filter
    // editors get the same answer.
    const bool areaRatio = m_pAnalyseCaps && m_pAnalyseCaps->byFilterCaps != 0;
    m_widObjFilterConfig->SetCapabilities(areaRatio, m_pSceneCaps);
    m_widCustomObjFilterConfig->SetCapabilities(areaRatio, m_pSceneCaps);
}

void QNormalConfigWidget::SizeHiddenTabs()
{
    QWidget* shown = m_tabMainWidget->currentWidget();
    if (shown == nullptr)
        return;
    for (int i = 0; i < m_tabMainWidget->count(); ++i) {
        QWidget* tab = m_tabMainWidget->widget(i);
        if (tab == shown)
            continue;
        tab->setGeometry(shown->geometry());
        // A hidden widget lays out its children only when shown: each level by hand, parents first.
        QList<QWidget*> levels{tab};
        levels += tab->findChildren<QWidget*>();
        for (QWidget* widget : levels) {
            if (widget->layout() != nullptr) {
                // activate() returns early on a layout it considers up to date, so invalidate()
                // must come first to force a new calculation for the new geometry.
                widget->layout()->invalidate();
                widget->layout()->activate();
            }
        }
    }
}

void QNormalConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    // The sizes have to be settled before the three loaders below run, as a tab never shown would
    // otherwise still have its initial geometry.
    SizeHiddenTabs();
    UpdateGlobalConfigUI();
    UpdateModuleConfigUI();
    UpdateRuleConfigUI();
}

void QNormalConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    ClearContent();
}

// With the flag off, going back to the first tab and the rule list does not switch the video
// window. The caller does that separately, for instance with OpenVideo.
void QNormalConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    m_tabMainWidget->setCurrentIndex(kTabDetect);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_bReady = true;
}

// Shows the detection window whatever tab is current, so it fits the page while the first tab is
// shown, as after ResetUI.
void QNormalConfigWidget::OpenVideo()
{
    if (m_pVideoOperator)
        m_pVideoOperator->ShowOnlyVideoWindow(kWinDetect);
}

void QNormalConfigWidget::ShowCurrentVideoWindow()
{
    if (!m_pVideoOperator || !CheckUI())
        return;
    int tab = m_tabMainWidget->currentIndex();
    // The index is -1 when the tab widget has no tabs, and there is then no window to choose.
    if (tab < 0)
        return;
    // Without the calibration tab every later tab sits one place earlier.
    if (m_tabMainWidget->indexOf(m_wSceneCalib) < 0 && tab > kTabDetect)
        ++tab;
    // The index now counts as if the calibration tab were present. With that tab removed, the
    // global filter goes from 1 to 2 and the rule tab from 2 to 3, while detection stays 0.
    switch (tab) {
    case kTabDetect:
        m_pVideoOperator->ShowOnlyVideoWindow(kWinDetect);
        break;
    case kTabCalib:
        m_pVideoOperator->ShowOnlyVideoWindow(kWinCalib);
        break;
    case kTabGlobalFilter:
        m_pVideoOperator->ShowOnlyVideoWindow(kWinGlobalFilter);
        break;
    case kTabRule:
        // The rule tab has two canvases. Page 1 of the stack must be the custom filter page in the
        // form, and on_m_stackedRuleWidget_currentChanged relies on the same position.
        m_pVideoOperator->ShowOnlyVideoWindow(m_stackedRuleWidget->currentIndex() == 1 ? kWinCustomFilter
                                                                                       : kWinRule);
        break;
    default:
        break;
    }
}

void QNormalConfigWidget::on_m_tabMainWidget_currentChanged(int)
{
    if (!m_bReady)
        return;
    ShowCurrentVideoWindow();
}

// The main tab is not consulted, so code that switches the stack while another tab is shown has to
// turn m_bReady off first, as ResetUI does.
void QNormalConfigWidget::on_m_stackedRuleWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideoOperator)
        return;
    m_pVideoOperator->ShowOnlyVideoWindow(index == 1 ? kWinCustomFilter : kWinRule);
}

// The checks run in a fixed order and the first failure ends them, so a later problem comes to
// light only after the earlier one is solved and the check is repeated.
bool QNormalConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), this);
        return false;
    }
    if (!CheckCalibration())
        return false;
    if (!m_widObjFilterConfig->CheckFilterShapes())
        return false;
    if (!CheckRules())
        return false;
    return CheckObjectFilterCalibration();
}

void QNormalConfigWidget::GetGlobalConfigFromUI(IvsAnalyseGlobal* global)
{
    if (!global || !CheckUI())
        return;
    // Without scene capabilities the record keeps the scene type it already had.
    if (m_pSceneCaps) {
        memset(global->szSceneType, 0, sizeof(global->szSceneType));
        // Copies one byte less than the smaller array, so the last byte of the target stays zero
        // from the memset and the text is terminated. With two 64-byte arrays, 63 bytes are
        // copied.
        memcpy(global->szSceneType, m_pSceneCaps->szSceneType,
               std::min(sizeof(global->szSceneType), sizeof(m_pSceneCaps->szSceneType)) - 1);
    }
    // The valid flags come from the capabilities and the values from the controls. Without scene
    // capabilities both flags become 0, though the values are still written.
    global->bJitterValid = m_pSceneCaps && m_pSceneCaps->bJitter ? 1 : 0;
    global->nJitter = m_spJitter->value();
    global->bDejitterValid = m_pSceneCaps && m_pSceneCaps->bDejitter ? 1 : 0;
    global->nDejitter = m_ckDejitter->isChecked() ? 1 : 0;
    GetCalibrationFromUI(global);
}

void QNormalConfigWidget::on_m_btnResetDefaultParam_clicked()
{
    // A failed reset ends here, with the controls as they were.
    if (!m_deviceSdk.ResetInternalOptions(m_loginHandle, m_channel, kConfigReadWaitMs)) {
        ShowIvsMessage(2, tr("Reset Default Params Failed!"), this);
        return;
    }
    ShowIvsMessage(1, tr("Reset Default Params Success!"), this);
    // The reset has already succeeded at this point, so failing to read the defaults back gets its
    // own message and does not turn the result into a failure.
    if (!ShowDeviceDefaultParams())
        ShowIvsMessage(1, tr("Can't show default params!"), this);
}

bool QNormalConfigWidget::ShowDeviceDefaultParams()
{
    if (!CheckUI())
        return false;
    // The records are megabytes large: on the heap, zeroed, and only shown; the host's records take the
    // values at the next write-back.
    const IvsOwnedGlobal global = NewOwnedGlobal();
    std::unique_ptr<IvsAnalyseModule> module(new IvsAnalyseModule());
    int error = 0;
    // PrepareGlobalRead must succeed before the record goes to the device; the || skips the read
    // otherwise. A result of zero or less counts as a failed read.
    if (!PrepareGlobalRead(global.get())
        || m_deviceSdk.GetConfig(m_loginHandle, "VideoAnalyseGlobal", m_channel, global.get(),
                                 static_cast<int>(sizeof(IvsAnalyseGlobal)), &error, kConfigReadWaitMs)
               <= 0)
        return false;
    // Both reads finish before any control is touched, so a failure of the second leaves the page
    // unchanged, not half updated.
    if (m_deviceSdk.GetConfig(m_loginHandle, "VideoAnalyseModule", m_channel, module.get(),
                              static_cast<int>(sizeof(IvsAnalyseModule)), &error, kConfigReadWaitMs)
        <= 0)
        return false;
    m_spJitter->setValue(global->nJitter);
    // Only the first module entry is shown. With a count of zero the three module controls keep
    // their values, while the jitter is already updated.
    if (module->nModuleCount > 0) {
        const IvsAnalyseModuleEntry& entry = module->modules[0];
        m_ckAntiDisturbance->setChecked(entry.bAntiDisturbance != 0);
        // findData returns -1 for a value the combo does not offer. A device value of 2 selects
        // the third entry; a 7 would leave the selection alone.
        const int balance = m_cmbDetectBalance->findData(entry.nDetectBalance);
        if (balance >= 0)
            m_cmbDetectBalance->setCurrentIndex(balance);
        // The slider clamps to the 1 to 10 set in InitUI, so a stored 0 shows as 1.
        m_hSliderSensitivity->setValue(entry.bySensitivity);
    }
    return true;
}
