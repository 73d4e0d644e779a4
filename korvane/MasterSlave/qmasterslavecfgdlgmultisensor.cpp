#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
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

constexpr const char* kContext = "QMasterSlaveCfgDlgMultiSensor";
constexpr int kStateKind = 2;
constexpr int kPresets = 128;

} // namespace

QMasterSlaveCfgDlgMultiSensor::QMasterSlaveCfgDlgMultiSensor(const std::string& masterChannelId,
                                                             const Services& services, QWidget* parent)
    : QMasterSlaveCalibrationFrame(masterChannelId, services, kContext, parent)
{
    SetupWindow();
    // Tenths of a degree up to a full turn.
    AttachValidators("^([0-9])|([1-9]\\d)|[1-9](\\d{2})|[1-2](\\d{3})|3[0-5](\\d{2})|3600");
    BuildMasterRow();
    m_ui.comboBox->setItemDelegate(new showPlanCheckDelegate(this));
    // The master view shows no buttons over its picture either: they would cover the spots marked there.
    m_ui.m_pWidget->SetShowBtns(nullptr, 0);

    MakeConnections();
    SetupCalibrationPage();

    StartObserving();

    InitConfig();
    FinishConstruction();
}

QMasterSlaveCfgDlgMultiSensor::~QMasterSlaveCfgDlgMultiSensor()
{
    // The master hears that calibration is over, with the configuration as the dialog holds it.
    SendRequest(kStateKind, m_info);
}

void QMasterSlaveCfgDlgMultiSensor::MakeConnections()
{
    ConnectControls();
    QRealPlayFunction* dome = m_ui.widget_ptzview->GetRealPlayFunction();
    // Each new dome stream starts unzoomed and filling its window, so its markers read the whole picture.
    connect(dome, &QRealPlayFunction::sgnFirstStreamOccur, this,
            [this](int result, long, void*) {
                if (result != 0)
                    return;
                m_steering->ResetDigitalZoom();
                m_ui.widget_ptzview->GetRealPlayFunction()->SetWndScaleType(0, 1);
            },
            Qt::QueuedConnection);
    connect(m_ui.pushButton_next, &QPushButton::clicked, this, &QMasterSlaveCfgDlgMultiSensor::OnNextScene);
    connect(m_ui.pushButton_prev, &QPushButton::clicked, this, &QMasterSlaveCfgDlgMultiSensor::OnPrevScene);
    connect(this, &QMasterSlaveCalibrationFrame::sgnSceneNumReported, this,
            &QMasterSlaveCfgDlgMultiSensor::OnScenesReported, Qt::QueuedConnection);
}

void QMasterSlaveCfgDlgMultiSensor::SetupCalibrationPage()
{
    m_ui.pushButton->hide();
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
    m_steering->UseOlderCommands();
    for (int preset = 1; preset <= kPresets; ++preset)
        m_ui.comboBox_Preset->addItem(QString::number(preset), preset);
    m_ui.lineEdit_IdleTime->setEnabled(false);
    m_ui.label_5->hide();
    m_ui.label_6->hide();
    m_ui.horizontalSlider->hide();
    m_ui.label_7->hide();
    // The angles are shown, not edited.
    m_ui.lineEdit_expectMul->setEnabled(false);
    m_ui.lineEdit_engleX->setEnabled(false);
    m_ui.lineEdit_engleY->setEnabled(false);
    m_ui.stackedWidget->setCurrentIndex(0);
    // The shared form names the button for the newer dialog's groups; here it steps to the next scene.
    m_ui.pushButton_next->setText(Tr("Next"));
    for (PixmapButtonEx* button : {m_ui.pushButton, m_ui.pushButton_5, m_ui.pushButton_2, m_ui.pushButton_prev,
                                   m_ui.pushButton_next, m_ui.pushButton_confirm})
        button->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
}

void QMasterSlaveCfgDlgMultiSensor::InitConfig()
{
    if (LoadStoredConfig(m_iRole, m_info)) {
        m_bConfigLoaded = true;
        m_bAutoTrack = m_info.autoTrack == 1;
        m_iSceneCount = std::max(1, std::min(int(m_info.scenenum), kMaxScenes));
        if (!m_listPlanRows.isEmpty())
            m_pAddPlanBtn->hide();
        m_vecSlave = m_info.slaveList;
    }

    SendOpeningRequests(m_info);
}

void QMasterSlaveCfgDlgMultiSensor::OnScenesReported(int scenes, const QVector<int>& bands)
{
    m_iSceneCount = std::max(1, std::min(scenes, int(kMaxScenes)));
    if (bands.size() == m_sceneRects.size())
        m_sceneRects = bands;
}

void QMasterSlaveCfgDlgMultiSensor::OnAccept()
{
    // Both pictures must show the scene's points; the scene count plays no part.
    if (m_mapMasterCover.size() < kMinPoints || m_mapSlaveCover.size() < kMinPoints)
        return;
    SaveCalibration();
}

void QMasterSlaveCfgDlgMultiSensor::OnSpeedDomeLost()
{
    OnSetPlan();
    m_ui.comboBox->clear();
}

void QMasterSlaveCfgDlgMultiSensor::OnHasMouseChange(bool /*inside*/)
{
    UpdateHintText();
}

void QMasterSlaveCfgDlgMultiSensor::OnExpectedRate() {}

void QMasterSlaveCfgDlgMultiSensor::OnRollBackStateChanged(int state)
{
    m_ui.lineEdit_IdleTime->setEnabled(state == Qt::Checked);
}

void QMasterSlaveCfgDlgMultiSensor::OnPresetComboChanged(int index)
{
    if (m_ui.comboBox->count() == 0)
        return;
    if (SlaveInfo_t* slave = CurrentSlaveEntry())
        slave->preset = index + 1;
}

void QMasterSlaveCfgDlgMultiSensor::resizeEvent(QResizeEvent* event)
{
    // The frame puts the markers back through RefreshMasterMarkers.
    QMasterSlaveCalibrationFrame::resizeEvent(event);
}

void QMasterSlaveCfgDlgMultiSensor::RefreshMasterMarkers()
{
    // The master markers stand in the zoomed scene, not in the whole picture.
    const QRect bound = ScreenRectOf(m_ui.m_pWidget);
    for (auto it = m_mapMasterCover.constBegin(); it != m_mapMasterCover.constEnd(); ++it) {
        if (it.key() == nullptr || it.value() == nullptr)
            continue;
        it.value()->SetBoundRect(bound);
        PlaceMasterMarker(it.value(), it.key()->data(Qt::UserRole + 1).toPoint());
    }
}
