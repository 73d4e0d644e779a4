/*
 * Runs a calibration dialog on top of the shared frame, adding scene stepping, presets and auto
 * tracking. Construction builds the page and connects signals before observing starts, then loads
 * the stored configuration and sends the opening requests. Scene reports arrive later through a
 * queued signal and fill the scene count and bands, and that count decides whether accepting
 * closes the dialog or saves the calibration. Destruction sends one last request with the stored
 * configuration.
 */
#include "MasterSlave/qmasterslavecfgdlgcomm.h"

#include <cstring>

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

constexpr const char* kContext = "QMasterSlaveCfgDlgComm";
constexpr int kStateKind = 2;
constexpr int kPresets = 128;

} // namespace

QMasterSlaveCfgDlgComm::QMasterSlaveCfgDlgComm(const std::string& masterChannelId, const Services& services,
                                               QWidget* parent)
    : QMasterSlaveCalibrationFrame(masterChannelId, services, kContext, parent)
{
    SetupWindow();

    AttachValidators("^([0-9])|([1-9]\\d)|[1-9](\\d{2})|[1-3](\\d{3})");
    HideAngleFields();
    // A starting value that InitConfig replaces when a stored configuration loads.
    m_bAutoTrack = true;

    BuildMasterRow();
    // A view does not take ownership of its delegate, so the dialog is given as parent to free it.
    m_ui.comboBox->setItemDelegate(new showPlanCheckDelegate(this));
    SetupCalibrationPage();
    MakeConnections();

    // Comes after MakeConnections, so a signal raised once observing starts already has its slots.
    StartObserving();

    InitConfig();
    // A starting value until a report comes. The report's slot is queued, so it is delivered by
    // the event loop and not inside the call that emits it.
    m_iSceneCount = 1;
    m_iCurScene = 0;
    FinishConstruction();
    setAttribute(Qt::WA_Mapped);
    setUpdatesEnabled(true);
}

QMasterSlaveCfgDlgComm::~QMasterSlaveCfgDlgComm()
{
    // The master hears that calibration is over, with the configuration as the dialog opened it.
    SendRequest(kStateKind, m_stuMasterSlaveInfo);
}

void QMasterSlaveCfgDlgComm::HideAngleFields()
{
    // The casts give the list a single element type; the loop could not deduce one from mixed
    // labels and line edits.
    for (QWidget* hidden : {static_cast<QWidget*>(m_ui.label_15), static_cast<QWidget*>(m_ui.label_18),
                            static_cast<QWidget*>(m_ui.label_16), static_cast<QWidget*>(m_ui.label_19),
                            static_cast<QWidget*>(m_ui.lineEdit_engleX), static_cast<QWidget*>(m_ui.lineEdit_engleY)})
        hidden->hide();
}

void QMasterSlaveCfgDlgComm::SetupCalibrationPage()
{
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
    m_steering->UseOlderCommands();
    // The operator may have zoomed into the dome's picture to aim it; a mode switch keeps that view.
    m_steering->SetToggleResetsZoom(false);
    // Entry index 0 is preset 1, the offset that OnPresetComboChanged relies on.
    for (int preset = 1; preset <= kPresets; ++preset)
        m_ui.comboBox_Preset->addItem(QString::number(preset), preset);
    // Stays disabled until OnRollBackStateChanged sees its box checked.
    m_ui.lineEdit_IdleTime->setEnabled(false);
    for (QWidget* hidden : {static_cast<QWidget*>(m_ui.label_5), static_cast<QWidget*>(m_ui.label_6),
                            static_cast<QWidget*>(m_ui.horizontalSlider), static_cast<QWidget*>(m_ui.label_7)})
        hidden->hide();
    m_ui.lineEdit_expectMul->setEnabled(false);
    m_ui.lineEdit_engleX->setEnabled(false);
    m_ui.lineEdit_engleY->setEnabled(false);
    m_ui.stackedWidget->setCurrentIndex(0);
    for (PixmapButtonEx* button : {m_ui.pushButton, m_ui.pushButton_5, m_ui.pushButton_2, m_ui.pushButton_prev,
                                   m_ui.pushButton_next, m_ui.pushButton_confirm})
        button->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
    // The form names the scene step after the newer dialog's groups; here it steps scenes.
    m_ui.pushButton_next->setText(tr("Next"));
}

void QMasterSlaveCfgDlgComm::MakeConnections()
{
    ConnectControls();
    m_ui.pushButton->hide();
    connect(this, &QMasterSlaveCalibrationFrame::sgnLoadFinished, this, &QMasterSlaveCfgDlgComm::OnLoadFinished,
            Qt::QueuedConnection);
    connect(this, &QMasterSlaveCalibrationFrame::sgnSceneNumReported, this, &QMasterSlaveCfgDlgComm::OnScenesReported,
            Qt::QueuedConnection);
    connect(m_ui.pushButton_priority, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnPriority);
    connect(m_ui.pushButton_next, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnNextScene);
    connect(m_ui.pushButton_prev, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnPrevScene);
    connect(m_ui.pushButton_confirm, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnConfirm);
}

void QMasterSlaveCfgDlgComm::InitConfig()
{
    // When loading fails, auto tracking keeps the constructor's true, but the opening requests
    // below are still sent.
    if (LoadStoredConfig(m_iRole, m_stuMasterSlaveInfo)) {
        const MasterSlaveInfo_t& info = m_stuMasterSlaveInfo;
        m_bAutoTrack = info.autoTrack == 1;
        ShowAddButton();
        m_slaves = info.slaveList;
    }

    SendOpeningRequests(m_stuMasterSlaveInfo);
}

void QMasterSlaveCfgDlgComm::OnScenesReported(int scenes, const QVector<int>& bands)
{
    // A count of 0 or less becomes 1, which leads OnAccept to save directly; a count above
    // kMaxScenes is cut to the size of the band table.
    m_iSceneCount = qBound(1, scenes, int(kMaxScenes));
    // Four numbers make one band, so flat index 6 lands in scene 1, value 2. Places the report
    // does not cover are set to 0, which also wipes bands from an earlier report.
    for (int i = 0; i < kMaxScenes * 4; ++i)
        m_sceneRects[i / 4][i % 4] = i < bands.size() ? bands.at(i) : 0;
}

// An out-of-range scene gives a null rectangle.
QRect QMasterSlaveCfgDlgComm::SceneBand(int scene) const
{
    if (scene < 0 || scene >= kMaxScenes)
        return QRect();
    const int32_t* band = m_sceneRects[scene];
    // Built from two corners, and QRect counts both as inside: 0, 0, 99, 49 is 100 wide and 50
    // high. An all-zero band is therefore one pixel, not an empty rectangle.
    return QRect(QPoint(band[0], band[1]), QPoint(band[2], band[3]));
}

void QMasterSlaveCfgDlgComm::OnAccept()
{
    if (m_iSceneCount > 1)
        accept();
    else
        SaveCalibration();
}

void QMasterSlaveCfgDlgComm::OnLoadFinished(bool /*ok*/) {}

void QMasterSlaveCfgDlgComm::OnRollBackStateChanged(int state)
{
    // A partially checked state also leaves the field disabled.
    m_ui.lineEdit_IdleTime->setEnabled(state == Qt::Checked);
}

void QMasterSlaveCfgDlgComm::OnPresetComboChanged(int index)
{
    // Without a listed dome there is nothing to store the preset in.
    if (m_ui.comboBox->count() == 0)
        return;
    // The first entry, index 0, stores preset 1.
    if (SlaveInfo_t* slave = SelectedSlave())
        slave->preset = index + 1;
}

void QMasterSlaveCfgDlgComm::OnSpeedDomeLost()
{
    // Runs while the selector still lists its domes; clearing first would leave it an empty one.
    OnSetPlan();
    m_ui.comboBox->clear();
}

void QMasterSlaveCfgDlgComm::OnHasMouseChange(bool /*inside*/)
{
    UpdateHintText();
}

// Returns null for a row outside the plan list, so callers must test the result; PlanDeleteButton
// follows the same rule.
QFrame* QMasterSlaveCfgDlgComm::PlanSwatch(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).swatch : nullptr;
}

PixmapButtonEx* QMasterSlaveCfgDlgComm::PlanDeleteButton(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).remove : nullptr;
}
