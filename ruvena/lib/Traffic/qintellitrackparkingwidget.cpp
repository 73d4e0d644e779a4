// The parking page's form, its host interface and lifecycle, and the scene check.
#include "Traffic/qintellitrackparkingwidget.h"

#include <algorithm>

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Pages/recordpolygon.h"
#include "Traffic/pagevideowindows.h"
#include "Traffic/ptzbuttons.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsformreload.h"
#include "Vudeve/qnameitemdelegate.h"
#include "netsdk/ivsanalysecaps.h"

// Construction leaves only an empty layout and default members. The form comes with LoadUI; until
// then CheckUI fails and the setters that ask it return without storing anything.
QIntelliTrackParkingWidget::QIntelliTrackParkingWidget(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitMembers();
}

QIntelliTrackParkingWidget::~QIntelliTrackParkingWidget()
{
    // Clearing works on the form's tables, so it has to run while the form still exists.
    if (CheckUI())
        ClearConfigUI();
    // ClearConfigUI ends by setting the page ready again, so the flag is lowered once more to keep
    // the handlers that test it quiet while the form is destroyed. Left to QWidget's destructor,
    // the form would go only after the page's members, m_operators among them.
    m_bReady = false;
    // The canvases go before the operators they point to.
    delete m_form;
    m_form = nullptr;
}

void QIntelliTrackParkingWidget::InitMembers()
{
    m_pVideoOperator = nullptr;
    m_login = 0;
    m_channel = 0;
    // No scene is current. The lane code takes ids below 1 as no scene.
    m_nCurrentSceneId = -1;
    // The operator is a member of the page and not of the form, so this one connection outlives
    // form reloads and belongs here, not in InitUI.
    connect(&m_operators[kOpLane], &QShapeOperator::CurShapeChanged, this,
            &QIntelliTrackParkingWidget::CurLaneShapeChanged);
}

// Each step needs the one before: InitUI and LoadCursors use children that LoadUI has bound. If a
// child is missing, the page stays without setup and style sheet.
void QIntelliTrackParkingWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    setStyleSheet(styleSheet);
    m_videoWidget_PTZScene->LoadCursors(uiDir);
}

bool QIntelliTrackParkingWidget::LoadUI(const QString& uiDir)
{
    // CheckUI fails without a form: a first load has nothing to clear.
    if (CheckUI())
        ClearConfigUI();
    ReloadIvsForm(this, m_form, uiDir, QStringLiteral("QIntelliTrackParkingWidget.ui"));

    // A child the form lacks stays null; the page then leaves the host's calls alone (CheckUI).
    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    FindFormChild(m_form, m_tblSceneWidget, "m_tblSceneWidget");
    FindPtzButtons(m_form, m_ptzButtons);
    FindFormChild(m_form, m_hsSpeed, "m_hsSpeed");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_cmbScene_Lane, "m_cmbScene_Lane");
    FindFormChild(m_form, m_tblLaneLineWidget, "m_tblLaneLineWidget");
    FindFormChild(m_form, m_cmbLeftLineType, "m_cmbLeftLineType");
    FindFormChild(m_form, m_cmbRightLineType, "m_cmbRightLineType");
    FindFormChild(m_form, m_wTourPage, "m_wTourPage");
    FindFormChild(m_form, m_videoWidget_Tour, "m_videoWidget_Tour");
    FindFormChild(m_form, m_stackedTourWidget, "m_stackedTourWidget");
    FindFormChild(m_form, m_tblTourPosWidget, "m_tblTourPosWidget");
    FindFormChild(m_form, m_tblSingleSceneWidget, "m_tblSingleSceneWidget");
    FindFormChild(m_form, m_stackedRuleWidget, "m_stackedRuleWidget");
    FindFormChild(m_form, m_ruleInfoPage, "m_ruleInfoPage");
    FindFormChild(m_form, m_videoWidget_Rule, "m_videoWidget_Rule");
    FindFormChild(m_form, m_cmbScene_Rule, "m_cmbScene_Rule");
    FindFormChild(m_form, m_tblRulesWidget, "m_tblRulesWidget");
    FindFormChild(m_form, m_edtRuleName, "m_edtRuleName");
    FindFormChild(m_form, m_cmbRuleType, "m_cmbRuleType");
    FindFormChild(m_form, m_widObjFilterBG, "m_widObjFilterBG");
    FindFormChild(m_form, m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    FindFormChild(m_form, m_rdCustomObjFilter, "m_rdCustomObjFilter");
    FindFormChild(m_form, m_customObjFilterPage, "m_customObjFilterPage");
    FindFormChild(m_form, m_cmbPlateHints, "m_cmbPlateHints");
    // An incomplete form stops here, before its signals are connected to the page's slots.
    if (!CheckUI())
        return false;
    // Connects children to slots by object name, for example the currentChanged signal of
    // m_tabMainWidget to on_m_tabMainWidget_currentChanged. It sees only children that exist at
    // this moment, so it must follow the form load.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIntelliTrackParkingWidget::CheckUI() const
{
    if (!m_form || !m_tabMainWidget || !m_videoWidget_PTZScene || !m_tblSceneWidget || !m_hsSpeed
        || !m_videoWidget_Lane || !m_cmbScene_Lane || !m_tblLaneLineWidget || !m_cmbLeftLineType
        || !m_cmbRightLineType || !m_wTourPage || !m_videoWidget_Tour || !m_stackedTourWidget
        || !m_tblTourPosWidget || !m_tblSingleSceneWidget || !m_stackedRuleWidget || !m_ruleInfoPage
        || !m_videoWidget_Rule || !m_cmbScene_Rule || !m_tblRulesWidget || !m_edtRuleName || !m_cmbRuleType
        || !m_widObjFilterBG || !m_rdGlobalObjFilter || !m_rdCustomObjFilter || !m_customObjFilterPage
        || !m_cmbPlateHints)
        return false;
    // The PTZ buttons count as bound children too: a form with nine of the ten fails the whole
    // check.
    return std::all_of(std::begin(m_ptzButtons), std::end(m_ptzButtons), [](auto* b) { return b != nullptr; });
}

void QIntelliTrackParkingWidget::InitUI()
{
    // The two scene choosers share one slot; their names do not connect by name.
    for (QComboBox* combo : {m_cmbScene_Lane, m_cmbScene_Rule})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QIntelliTrackParkingWidget::on_m_cmbScene_currentIndexChanged);
    m_videoWidget_PTZScene->SetBorderWidth(15);

    // setItemDelegate takes no ownership. As a child of the table, the delegate is deleted
    // together with the form.
    QNameItemDelegate* delegate = new QNameItemDelegate(m_tblSceneWidget);
    delegate->SetMaxLength(21);
    m_tblSceneWidget->setColumnCount(1);
    m_tblSceneWidget->setItemDelegate(delegate);
    for (QTableWidget* table :
         {m_tblSceneWidget, m_tblLaneLineWidget, m_tblSingleSceneWidget, m_tblTourPosWidget, m_tblRulesWidget})
        InitRowTable(table);
    m_tblLaneLineWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InitPtzButtons();
    InitSpeedAndNameEdit();
    InitComboViews();
}

void QIntelliTrackParkingWidget::InitSpeedAndNameEdit()
{
    InitPtzSpeedSlider(m_hsSpeed);
    // Accepts one or more word characters, that is letters, digits and underscores: "Rule_1" can
    // be typed, "Rule 1" cannot. An empty field counts as unfinished input, so the user can still
    // delete the whole name while editing.
    m_edtRuleName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[\\w]+"), Qt::CaseSensitive, QRegExp::RegExp), m_edtRuleName));
    m_edtRuleName->setMaxLength(21);
}

void QIntelliTrackParkingWidget::InitComboViews()
{
    for (QComboBox* combo : {m_cmbLeftLineType, m_cmbRightLineType}) {
        combo->setView(new QListView(combo));
        combo->clear();
        // The item data is the line type kept in the lane, not the index: index 0 stands for type
        // 1. ShowLane selects by this data and the line type handlers read it back, so the order
        // of the items may change but their values may not.
        combo->addItem(tr("White Solid Line"), 1);
        combo->addItem(tr("White Dotted Line"), 2);
        combo->addItem(tr("Yellow Line"), 3);
    }
    m_cmbPlateHints->setView(new QListView(m_cmbPlateHints));
    FillPlateHints();
}

void QIntelliTrackParkingWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    if (!CheckUI())
        return;
    // A null operator is stored as well; OpenVideo and the tab handler then leave the video
    // windows alone.
    m_pVideoOperator = videoOperator;
    if (!m_pVideoOperator)
        return;
    // The windows are added in the order of the Operator enum, each with the shape operator of its
    // own tab. The operators are members of the page, so the video operator gets pointers that are
    // valid only as long as the page lives.
    m_pVideoOperator->AddVideoWindow(m_videoWidget_PTZScene, &m_operators[kOpPtz], nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Lane, &m_operators[kOpLane], nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Tour, &m_operators[kOpTour], nullptr);
    m_pVideoOperator->AddVideoWindow(m_videoWidget_Rule, &m_operators[kOpRule], nullptr);
    // Only the lane and rule canvases are given their shape operator here.
    m_videoWidget_Lane->SetShapeOperator(&m_operators[kOpLane]);
    m_videoWidget_Rule->SetShapeOperator(&m_operators[kOpRule]);
}

void QIntelliTrackParkingWidget::SetCaps(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps)
{
    if (!CheckUI())
        return;
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

void QIntelliTrackParkingWidget::SetSceneRecord(IvsIntelliTrackScene* sceneRecord)
{
    if (CheckUI())
        m_pSceneRecord = sceneRecord;
}

void QIntelliTrackParkingWidget::SetGlobalRecord(IvsAnalyseGlobal* global)
{
    if (CheckUI())
        m_pGlobalRecord = global;
}

void QIntelliTrackParkingWidget::SetRuleRecord(IvsAnalyseRule* ruleRecord)
{
    if (CheckUI())
        m_pRuleRecord = ruleRecord;
}

void QIntelliTrackParkingWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    if (CheckUI())
        m_pRuleConfigDialog = dialog;
}

// Returns the value just set, not the former state, and works without a form, unlike the other
// setters.
bool QIntelliTrackParkingWidget::SetReady(bool ready)
{
    m_bReady = ready;
    return ready;
}

// OpenVideo reads both values, so the host sets the device before it opens the video.
void QIntelliTrackParkingWidget::SetDevice(int login, int channel)
{
    if (!CheckUI())
        return;
    m_login = long(login);
    m_channel = channel;
}

void QIntelliTrackParkingWidget::ResetUI()
{
    if (!CheckUI())
        return;
    // With the flag down, the change of tab does not reach the video operator through
    // on_m_tabMainWidget_currentChanged. The page ends up ready whatever it was before.
    m_bReady = false;
    m_tabMainWidget->setCurrentIndex(kTabScene);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_bReady = true;
}

void QIntelliTrackParkingWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // Emptying the tables changes their current rows; handlers that test the flag ignore this. The
    // flag is true at the end even if it was false on entry, so a caller that wants the page quiet
    // has to call SetReady(false) afterwards.
    m_bReady = false;
    ClearScenes();
    // The rules' lane imitations stop before the lanes go.
    for (auto it = m_ruleMap.cbegin(); it != m_ruleMap.cend(); ++it)
        AttachUturnLanes(it.key(), false);
    ClearLanes();
    ClearRules();
    m_bReady = true;
}

void QIntelliTrackParkingWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    ShowSceneList();
    ShowPlateHint();
    // This selection is made by the page, not by a user leaving a scene, so the switch must not be
    // held up by the check of the former scene.
    m_bSceneValidateOnSwitch = false;
    // Row 0 may be current already, and setting it again would emit no currentCellChanged. Going
    // through row -1 makes the next call a real change, so the first scene is shown from the new
    // data.
    m_tblSceneWidget->setCurrentCell(-1, 0);
    m_tblSceneWidget->setCurrentCell(0, 0);
    m_bSceneValidateOnSwitch = true;
}

void QIntelliTrackParkingWidget::OpenVideo()
{
    if (!CheckUI())
        return;
    // The canvas gets the device and the slider's present speed even when there is no video
    // operator to show its window.
    m_videoWidget_PTZScene->SetPtzDevice(int(m_login), m_channel, m_hsSpeed->value());
    if (m_pVideoOperator)
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_PTZScene);
}

void QIntelliTrackParkingWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideoOperator)
        return;
    // The list follows the Tab enum, so the tab index picks the window: index 1 is kTabLane and
    // m_videoWidget_Lane. A new tab needs its window at the same position.
    ShowTabVideoWindow(m_pVideoOperator,
                       {m_videoWidget_PTZScene, m_videoWidget_Lane, m_videoWidget_Tour, m_videoWidget_Rule}, index);
}

int QIntelliTrackParkingWidget::MaxRegionPoints() const
{
    return RecordRegionPointLimit(m_pAnalyseCaps);
}

// Lets the checks run silently: without showMessages they still return their result but open no
// message. An empty text shows nothing either.
void QIntelliTrackParkingWidget::Warn(const QString& text, QWidget* parent, bool showMessages)
{
    if (showMessages && !text.isEmpty())
        ShowIvsMessage(2, text, parent);
}

bool QIntelliTrackParkingWidget::CheckScene(int sceneRow, bool showMessages)
{
    // The chain stops at the first failure, so an unfinished lane keeps the rule checks from
    // running. The row reaches only the name check; CheckLaneDrawing looks at the shapes now in
    // the lane operator, so the check has to run before another scene's lanes replace them.
    return CheckSceneNames(sceneRow, showMessages) && CheckLaneDrawing(showMessages) && CheckRules(showMessages)
           && CheckRuleLanes(showMessages);
}

bool QIntelliTrackParkingWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    // Row -1 checks the names of all scenes, while the lane drawing is checked just for the scene
    // on show.
    return CheckScene(-1, true);
}
