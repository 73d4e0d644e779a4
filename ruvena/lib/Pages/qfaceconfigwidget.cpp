#include "Pages/qfaceconfigwidget.h"

#include <algorithm>
#include <type_traits>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalruleitem.h"
#include "Pages/recordpolygon.h"
#include "Pages/rulenameinput.h"
#include "Pages/scenerecordnames.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsfacerecords.h"

QFaceConfigWidget::QFaceConfigWidget(QWidget* parent)
    : QWidget(parent)
{
}

QFaceConfigWidget::~QFaceConfigWidget()
{
    if (m_pForm && CheckUI())
        ClearConfigUI();
    m_bReady = false;
    // The canvases go before the operators they point to.
    delete m_pForm;
    m_pForm = nullptr;
}

void QFaceConfigWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    SetRuleNameInput(m_edtFaceName);
    setStyleSheet(styleSheet);
}

bool QFaceConfigWidget::LoadUI(const QString& uiDir)
{
    if (m_pForm) {
        if (CheckUI())
            ClearConfigUI();
        m_pForm->setParent(nullptr);
        delete m_pForm;
    }
    m_pForm = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_Face = nullptr;
    m_ckContourATrack = m_ckFaceEnable = nullptr;
    m_edtFaceName = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_pForm = loader.LoadUiFile(QStringLiteral("QFaceConfigWidget.ui"), this);
    if (!m_pForm)
        return false;

    auto find = [this](auto*& child, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(child)>>;
        child = m_pForm->findChild<T*>(QLatin1String(name));
    };
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_ckContourATrack, "m_ckContourATrack");
    find(m_videoWidget_Face, "m_videoWidget_Face");
    find(m_ckFaceEnable, "m_ckFaceEnable");
    find(m_edtFaceName, "m_edtFaceName");
    if (!CheckUI())
        return false;
    EmbedIvsForm(this, m_pForm);
    return true;
}

bool QFaceConfigWidget::CheckUI() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_Detect && m_ckContourATrack && m_videoWidget_Face
           && m_ckFaceEnable && m_edtFaceName;
}

void QFaceConfigWidget::SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps)
{
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

void QFaceConfigWidget::SetGlobalConfig(IvsAnalyseGlobal* global)
{
    m_pGlobal = global;
}

void QFaceConfigWidget::SetModuleConfig(IvsAnalyseModule* module)
{
    m_pModule = module;
}

void QFaceConfigWidget::SetRuleConfig(IvsAnalyseRule* ruleList)
{
    m_pRuleList = ruleList;
}

void QFaceConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

void QFaceConfigWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    m_pVideoOperator = videoOperator;
    if (!m_pVideoOperator || !CheckUI())
        return;
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Face, &m_ruleOperator, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_Face->SetShapeOperator(&m_ruleOperator);
}

void QFaceConfigWidget::UpdateConfigUI()
{
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_pSceneCaps);
}

void QFaceConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    if (m_pModule && m_pModule->nModuleCount > 0) {
        const IvsAnalyseModuleEntry& module = m_pModule->modules[0];
        if (module.detectRegion.nPointCount > 0)
            CreateDetectRegion(module.detectRegion.points, module.detectRegion.nPointCount);
        m_ckContourATrack->setChecked(FaceModuleFields(module).bContourAssistTrack != 0);
        if (m_detectOperator.GetShapeCount() > 0)
            m_detectOperator.SetCurrentShape(m_detectOperator.GetShape(0));
    }
    ShowRule();
}

void QFaceConfigWidget::CreateDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, kMaxRecordPoints));
    if (!region)
        return;
    region->SetName(tr("Detect Region"));
    region->SetMaxPointCount(RecordRegionPointLimit(m_pAnalyseCaps));
    m_detectOperator.AddShape(region);
    m_pDetectRegion = region;
}

void QFaceConfigWidget::ClearConfigUI()
{
    m_bReady = false;
    // The rule's imitating shape points at the region: the rule goes first.
    DeleteFaceRule();
    m_detectOperator.Clear();
    delete m_pDetectRegion;
    m_pDetectRegion = nullptr;
    m_bReady = true;
}

void QFaceConfigWidget::ResetUI()
{
    m_bReady = false;
    if (m_tabMainWidget)
        m_tabMainWidget->setCurrentIndex(0);
    m_bReady = true;
}

void QFaceConfigWidget::ShowVideoWindow()
{
    if (m_pVideoOperator)
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_Detect);
}

bool QFaceConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), MessageParent());
        return false;
    }
    if (!m_pDetectRegion) {
        ShowIvsMessage(2, tr("Please draw detect region!"), MessageParent());
        return false;
    }
    // Without a rule (the scene offers none) there is no name to ask for.
    if (m_pFaceRule && m_edtFaceName->text().isEmpty()) {
        ShowIvsMessage(2, tr("Face detect rule name can't be empty!"), MessageParent());
        return false;
    }
    return true;
}

void QFaceConfigWidget::GetGlobalConfig(IvsAnalyseGlobal* global)
{
    if (!global)
        return;
    WriteSceneType(global, m_pSceneCaps);
    FaceGlobalFields(*global).nFaceValue1 = 1;
    FaceGlobalFields(*global).nFaceValue2 = 2;
}

void QFaceConfigWidget::GetModuleConfig(IvsAnalyseModule* moduleConfig)
{
    if (!moduleConfig || !CheckUI())
        return;
    moduleConfig->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = moduleConfig->modules[0];
    WriteSceneObjectType(&module, m_pSceneCaps);
    ReadRecordPolygon(m_videoWidget_Detect, m_pDetectRegion, &module.detectRegion);
    IvsFaceModuleFields& face = FaceModuleFields(module);
    face.bContourAssistTrack = m_ckContourATrack->isChecked() ? 1 : 0;
    module.byFilterType = 1;
    std::fill(module.byModuleSwitches, module.byModuleSwitches + kIvsFaceModuleSwitches, uint8_t(1));
}

void QFaceConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideoOperator)
        return;
    if (index == 0) {
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_Detect);
    } else if (index == 1) {
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_Face);
    } else {
        m_pVideoOperator->ShowVideoRegion(m_videoWidget_Detect, false);
        m_pVideoOperator->ShowVideoRegion(m_videoWidget_Face, false);
    }
}

void QFaceConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing() || m_pDetectRegion)
        return;
    CreateDetectRegion(nullptr, 0);
    PointImitaterAtRegion();
}

void QFaceConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (QIShapeBase* current = m_detectOperator.GetCurrentShape())
        m_detectOperator.StartDrawShape(current);
}

void QFaceConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetectRegion)
        return;
    if (QShapeImitater* imitater = RuleImitater())
        imitater->SetImitatedShape(nullptr);
    if (m_detectOperator.RemoveShape(m_pDetectRegion))
        m_pDetectRegion = nullptr;
    PointImitaterAtRegion();
}

QWidget* QFaceConfigWidget::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}
