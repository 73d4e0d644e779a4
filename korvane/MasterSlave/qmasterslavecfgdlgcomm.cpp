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
constexpr int kScenesKind = 13;
constexpr int kStopKind = 12;
constexpr int kPresets = 128;

} // namespace

QMasterSlaveCfgDlgComm::QMasterSlaveCfgDlgComm(const std::string& masterChannelId, const Services& services,
                                               QWidget* parent)
    : QMasterSlaveCalibrationFrame(masterChannelId, services, kContext, parent)
{
    SetupWindow();

    AttachValidators("^([0-9])|([1-9]\\d)|[1-9](\\d{2})|[1-3](\\d{3})");
    HideAngleFields();
    m_bAutoTrack = true;

    BuildMasterRow();
    m_ui.comboBox->setItemDelegate(new showPlanCheckDelegate(this));
    SetupCalibrationPage();
    MakeConnections();

    StartObserving();

    InitConfig();
    QTimer::singleShot(0, this, &QMasterSlaveCalibrationFrame::initVideo);

    HideSceneButtons();
    m_iSceneCount = 1;
    m_iCurScene = 0;
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QMasterSlaveCfgDialog.css"), QStringLiteral("theme1/real"));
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
    for (QWidget* hidden : {static_cast<QWidget*>(m_ui.label_15), static_cast<QWidget*>(m_ui.label_18),
                            static_cast<QWidget*>(m_ui.label_16), static_cast<QWidget*>(m_ui.label_19),
                            static_cast<QWidget*>(m_ui.lineEdit_engleX), static_cast<QWidget*>(m_ui.lineEdit_engleY)})
        hidden->hide();
}

void QMasterSlaveCfgDlgComm::SetupCalibrationPage()
{
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
    for (int preset = 1; preset <= kPresets; ++preset)
        m_ui.comboBox_Preset->addItem(QString::number(preset), preset);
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
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &QMasterSlaveCfgDlgComm::OnSavePlan);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QMasterSlaveCfgDlgComm::OnAccept);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    connect(m_pAddPlanBtn, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnAddLinkPlan);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnExpectedRate);
    m_ui.pushButton->hide();
    connect(m_ui.toolButton, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnSetPlan);
    connect(m_ui.comboBox_Preset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QMasterSlaveCfgDlgComm::OnPresetComboChanged);
    connect(m_ui.checkBox_Idle, &QCheckBox::stateChanged, this, &QMasterSlaveCfgDlgComm::OnRollBackStateChanged);
    m_steering->ConnectHoldButtons();
    m_steering->ConnectWheel();
    m_steering->ConnectToggles();
    connect(m_ui.comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QMasterSlaveCfgDlgComm::OnComboCurrentIndexChanged);
    ConnectVideos();
    connect(m_ui.m_pWidget, &QSpViewWidget::hasMouseChange, this, &QMasterSlaveCfgDlgComm::OnHasMouseChange);
    connect(m_ui.pushButton_5, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnAddLinkPoint);
    connect(m_ui.pushButton_2, &QPushButton::clicked, this, [this] { OnClearLinkPoint(false); });
    connect(this, &QMasterSlaveCalibrationFrame::sgnLoadFinished, this, &QMasterSlaveCfgDlgComm::OnLoadFinished,
            Qt::QueuedConnection);
    connect(this, &QMasterSlaveCalibrationFrame::sgnSaveFinished, this, &QMasterSlaveCfgDlgComm::OnSaveFinished,
            Qt::QueuedConnection);
    connect(this, &QMasterSlaveCalibrationFrame::sgnSceneNumReported, this, &QMasterSlaveCfgDlgComm::OnScenesReported,
            Qt::QueuedConnection);
    connect(this, &QMasterSlaveCalibrationFrame::sgnDeviceStatusChanged, this,
            &QMasterSlaveCalibrationFrame::OnDeviceStatusChanged);
    connect(m_ui.pushButton_priority, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnPriority);
    connect(m_ui.pushButton_next, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnNextScene);
    connect(m_ui.pushButton_prev, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnPrevScene);
    connect(m_ui.pushButton_confirm, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnConfirm);
}

void QMasterSlaveCfgDlgComm::InitConfig()
{
    m_stuMasterSlaveInfo.role = uint32_t(m_iRole);
    m_stuMasterSlaveInfo.autoTrack = 0;
    m_stuMasterSlaveInfo.trackMinTime = 5;
    m_stuMasterSlaveInfo.trackMaxTime = 300;
    m_stuMasterSlaveInfo.expectMul = 30;
    m_stuMasterSlaveInfo.engleX = 0;
    m_stuMasterSlaveInfo.engleY = 400;
    m_stuMasterSlaveInfo.trackIdleTime = 0;
    m_stuMasterSlaveInfo.id = m_strMasterId;

    if (m_services.store != nullptr && m_services.store->GetConfig(m_strMasterId, m_stuMasterSlaveInfo)) {
        const MasterSlaveInfo_t& info = m_stuMasterSlaveInfo;
        m_bAutoTrack = info.autoTrack == 1;
        m_ui.lineEdit_minTime->setText(QString::number(info.trackMinTime));
        m_ui.lineEdit_maxTime->setText(QString::number(info.trackMaxTime));
        m_ui.lineEdit_expectMul->setText(QString::number(info.expectMul));
        m_ui.lineEdit_engleX->setText(QString::number(info.engleX));
        m_ui.lineEdit_engleY->setText(QString::number(info.engleY));
        const bool idle = info.trackIdleTime != 0;
        m_ui.checkBox_Idle->setChecked(idle);
        m_ui.lineEdit_IdleTime->setEnabled(idle);
        if (idle)
            m_ui.lineEdit_IdleTime->setText(QString::number(info.trackIdleTime));
        for (const SlaveInfo_t& slave : info.slaveList) {
            const QString id = QString::fromStdString(slave.id);
            if (id.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() < 4)
                continue;
            LinkPlanRow row = MakePlanRow(m_listPlanRows.size());
            row.picker->SetCurrentChannel(RowIcon(id), id.toUtf8(), DisplayText(id));
            m_listPlanRows.append(row);
        }
        ShowAddButton();
        m_slaves = info.slaveList;
    }

    MasterSlaveInfo_t opening = m_stuMasterSlaveInfo;
    opening.autoTrack = 0;
    SendRequest(kStateKind, opening);
    SendRequest(kScenesKind, opening);
    SendRequest(kStopKind, opening);
}

void QMasterSlaveCfgDlgComm::OnScenesReported(int scenes, const QVector<int>& bands)
{
    m_iSceneCount = qBound(1, scenes, int(kMaxScenes));
    for (int i = 0; i < kMaxScenes * 4; ++i)
        m_sceneRects[i / 4][i % 4] = i < bands.size() ? bands.at(i) : 0;
}

QRect QMasterSlaveCfgDlgComm::SceneBand(int scene) const
{
    if (scene < 0 || scene >= kMaxScenes)
        return QRect();
    const int32_t* band = m_sceneRects[scene];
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
    m_ui.lineEdit_IdleTime->setEnabled(state == Qt::Checked);
}

void QMasterSlaveCfgDlgComm::OnPresetComboChanged(int index)
{
    if (m_ui.comboBox->count() == 0)
        return;
    if (SlaveInfo_t* slave = SelectedSlave())
        slave->preset = index + 1;
}

void QMasterSlaveCfgDlgComm::OnSpeedDomeLost()
{
    OnSetPlan();
    m_ui.comboBox->clear();
}

void QMasterSlaveCfgDlgComm::OnHasMouseChange(bool /*inside*/)
{
    UpdateHintText();
}

QFrame* QMasterSlaveCfgDlgComm::PlanSwatch(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).swatch : nullptr;
}

PixmapButtonEx* QMasterSlaveCfgDlgComm::PlanDeleteButton(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).remove : nullptr;
}
