#include "Pages/qatmconfigwidget.h"

#include <type_traits>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Pages/recordpolygon.h"
#include "Pages/rulenameinput.h"
#include "Pages/scenerecordnames.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// The tabs.
enum Tab { kTabDetect = 0, kTabCross = 1, kTabPaste = 2 };
} // namespace

QATMConfigWidget::QATMConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    InitMembers();
}

QATMConfigWidget::~QATMConfigWidget()
{
    if (CheckUI()) {
        m_bReady = false;
        ClearDetectRegions();
        ClearRules();
    }
    // The canvases go before the operators they point to.
    delete m_form;
    m_form = nullptr;
}

void QATMConfigWidget::InitMembers()
{
    m_pVideoOperator = nullptr;
    m_pRuleConfigDialog = nullptr;
    m_pAnalyseCaps = nullptr;
    m_pSplitCaps = nullptr;
    m_pSceneCaps = nullptr;
    m_pGlobalConfig = nullptr;
    m_pModuleConfig = nullptr;
    m_pRuleConfig = nullptr;
    m_pDetectRegion = m_pScreenRegion = m_pKeyboardRegion = m_pCardRegion = nullptr;
    m_pCrossRule = m_pPasteRule = nullptr;
    m_bReady = false;
}

void QATMConfigWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    setStyleSheet(styleSheet);
}

bool QATMConfigWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        if (CheckUI()) {
            m_bReady = false;
            ClearDetectRegions();
            ClearRules();
            m_bReady = true;
        }
        m_form->setParent(nullptr);
        delete m_form;
    }
    m_form = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_Cross = m_videoWidget_Paste = nullptr;
    m_ckCrossEnable = m_ckPasteEnable = nullptr;
    m_edtCrossName = m_edtPasteName = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QATMConfigWidget.ui"), this);
    if (!m_form)
        return false;

    auto find = [this](auto*& child, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(child)>>;
        child = m_form->findChild<T*>(QLatin1String(name));
    };
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_videoWidget_Cross, "m_videoWidget_Cross");
    find(m_videoWidget_Paste, "m_videoWidget_Paste");
    find(m_ckCrossEnable, "m_ckCrossEnable");
    find(m_edtCrossName, "m_edtCrossName");
    find(m_ckPasteEnable, "m_ckPasteEnable");
    find(m_edtPasteName, "m_edtPasteName");
    if (!CheckUI())
        return false;
    EmbedIvsForm(this, m_form);
    return true;
}

bool QATMConfigWidget::CheckUI() const
{
    return m_form && m_tabMainWidget && m_videoWidget_Detect && m_videoWidget_Cross && m_videoWidget_Paste
           && m_ckCrossEnable && m_edtCrossName && m_ckPasteEnable && m_edtPasteName;
}

void QATMConfigWidget::InitUI()
{
    SetRuleNameInput(m_edtCrossName);
    SetRuleNameInput(m_edtPasteName);
}

void QATMConfigWidget::SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps)
{
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

void QATMConfigWidget::SetGlobalConfig(IvsAnalyseGlobal* global)
{
    m_pGlobalConfig = global;
}

void QATMConfigWidget::SetModuleConfig(IvsAnalyseModule* module)
{
    m_pModuleConfig = module;
}

void QATMConfigWidget::SetRuleConfig(IvsAnalyseRule* ruleList)
{
    m_pRuleConfig = ruleList;
}

void QATMConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

void QATMConfigWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    m_pVideoOperator = videoOperator;
    if (!m_pVideoOperator || !CheckUI())
        return;
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Cross, &m_crossOperator, nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Paste, &m_pasteOperator, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_Cross->SetShapeOperator(&m_crossOperator);
    m_videoWidget_Paste->SetShapeOperator(&m_pasteOperator);
}

void QATMConfigWidget::UpdateCapabilityUI()
{
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_pSceneCaps);
}

void QATMConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    ClearDetectRegions();
    ClearRules();
    m_bReady = true;
}

void QATMConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    m_tabMainWidget->setCurrentIndex(kTabDetect);
    m_bReady = true;
}

void QATMConfigWidget::OpenVideo()
{
    if (m_pVideoOperator)
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_Detect);
}

void QATMConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideoOperator)
        return;
    // The editor's other pages register their windows on the same operator: windows are named, not counted.
    QDrawWidget* const windows[] = {m_videoWidget_Detect, m_videoWidget_Cross, m_videoWidget_Paste};
    if (index >= kTabDetect && index <= kTabPaste) {
        m_pVideoOperator->ShowOnlyVideoWindow(windows[index]);
        return;
    }
    // No tab of the page: none of its windows shows.
    for (QDrawWidget* window : windows)
        m_pVideoOperator->ShowVideoRegion(window, false);
}

bool QATMConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    return CheckDetectRegions() && CheckRules();
}

void QATMConfigWidget::GetGlobalConfigFromUI(IvsAnalyseGlobal* global)
{
    WriteSceneType(global, m_pSceneCaps);
}
