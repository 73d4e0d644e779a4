/*
 * Sets up and winds down the dialog that calibrates a master camera against one speed dome.
 * Construction goes from window to signal connections to control states, and loads a stored
 * configuration near the end, once there are widgets and slots for it to act on. From then on
 * m_vecSlave is the working list that both pages edit, while m_info carries the settings sent to
 * the master. OK leads either straight to closing or to a save whose outcome closes the dialog
 * later.
 */
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegExpValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "Fisheye/showplancheckdelegate.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {

// Goes to the shared form as its translation context, so the captions are looked up under this
// class and not under another dialog that uses the same form.
constexpr const char* kContext = "QMasterSlaveCfgDlgCommNew";
constexpr int kStateKind = 2;
constexpr int kPresets = 128;

} // namespace

QMasterSlaveCfgDlgCommNew::QMasterSlaveCfgDlgCommNew(const std::string& masterChannelId, const Services& services,
                                                     QWidget* parent)
    : QMasterSlaveCalibrationFrame(masterChannelId, services, kContext, parent)
{
    SetupWindow();
    // Tenths of a degree up to a full turn, as the field's caption says.
    AttachValidators("^([0-9])|([1-9]\\d)|[1-9](\\d{2})|[1-2](\\d{3})|3[0-5](\\d{2})|3600");
    m_bAutoTrack = true;

    BuildMasterRow();

    m_ui.comboBox->setItemDelegate(new showPlanCheckDelegate(this));

    MakeConnections();
    SetupCalibrationPage();

    StartObserving();

    InitFromConfig();
    FinishConstruction();
}

// Runs however the dialog was closed, so the message goes out after OK as well as after a cancel.
QMasterSlaveCfgDlgCommNew::~QMasterSlaveCfgDlgCommNew()
{
    // The master hears that calibration is over, with the configuration as the dialog opened it.
    SendRequest(kStateKind, m_info);
}

void QMasterSlaveCfgDlgCommNew::MakeConnections()
{
    ConnectControls();
    connect(m_ui.pushButton_next, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnNextArray);
    // Queued, so a report emitted during construction waits for the event loop. It then lands
    // after InitFromConfig has set the stored scene count, and the reported count wins.
    connect(this, &QMasterSlaveCalibrationFrame::sgnSceneNumReported, this, [this](int scenes, const QVector<int>& /*bands*/) { m_nSceneNum = scenes; },
            Qt::QueuedConnection);
}

void QMasterSlaveCfgDlgCommNew::SetupCalibrationPage()
{
    m_ui.pushButton->hide();
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
    // The operator may have zoomed into the dome's picture to aim it; a mode switch keeps that view.
    m_steering->SetToggleResetsZoom(false);
    // Presets count from 1 and list positions from 0, so preset 5 sits at index 4.
    // OnPresetComboChanged and ShowGroupOf convert by that offset and rely on this list having no
    // gaps and no extra first entry.
    for (int preset = 1; preset <= kPresets; ++preset)
        m_ui.comboBox_Preset->addItem(QString::number(preset), preset);
    m_ui.lineEdit_IdleTime->setEnabled(false);
    m_ui.label_5->hide();
    m_ui.label_6->hide();
    m_ui.horizontalSlider->hide();
    m_ui.label_7->hide();
    DisableFixedParams();
    m_ui.stackedWidget->setCurrentIndex(0);
    for (PixmapButtonEx* button : {m_ui.pushButton, m_ui.pushButton_5, m_ui.pushButton_2, m_ui.pushButton_prev,
                                   m_ui.pushButton_next, m_ui.pushButton_confirm})
        button->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
}

void QMasterSlaveCfgDlgCommNew::DisableFixedParams()
{
    m_ui.lineEdit_expectMul->setEnabled(false);
    m_ui.lineEdit_engleX->setEnabled(false);
    m_ui.lineEdit_engleY->setEnabled(false);
}

void QMasterSlaveCfgDlgCommNew::InitFromConfig()
{
    // Without a stored configuration the member defaults stand: one scene, auto tracking on, no
    // speed domes.
    if (LoadStoredConfig(m_nRole, m_info)) {
        m_bConfigLoaded = true;
        m_bAutoTrack = m_info.autoTrack == 1;
        m_nSceneNum = int(m_info.scenenum);
        // One speed dome is the limit, so an existing row takes the add button away.
        if (!m_listPlanRows.isEmpty())
            m_pAddPlanBtn->hide();
        m_vecSlave = m_info.slaveList;
    }

    SendOpeningRequests(m_info);
}

void QMasterSlaveCfgDlgCommNew::OnAccept()
{
    // Counts markers on both pictures, a pending pair included; SaveLinkConfig then tries to
    // confirm that pair. With too few markers the press has no effect.
    if (m_mapMasterCover.size() < kMinPoints || m_mapSlaveCover.size() < kMinPoints)
        return;
    // With several scenes OK just closes. With one, the dialog stays open until OnSaveFinished
    // hears the result.
    if (m_nSceneNum > 1)
        accept();
    else
        SaveLinkConfig();
}

void QMasterSlaveCfgDlgCommNew::OnSpeedDomeLost()
{
    // Must come before the clear: OnSetPlan rebuilds the plan rows from the entries of comboBox,
    // and an emptied list would leave the plan page without its speed dome.
    OnSetPlan();
    m_ui.comboBox->clear();
}

void QMasterSlaveCfgDlgCommNew::OnHasMouseChange(bool /*inside*/)
{
    // The argument is not needed, as UpdateTipText asks the picture and the pending marker itself
    // whether the mouse is over them.
    UpdateTipText();
}

void QMasterSlaveCfgDlgCommNew::OnExpectedRate() {}
