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

constexpr const char* kContext = "QMasterSlaveCfgDlgCommNew";
constexpr int kStateKind = 2;
constexpr int kScenesKind = 13;
constexpr int kStopKind = 12;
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
    QTimer::singleShot(0, this, &QMasterSlaveCalibrationFrame::initVideo);

    HideSceneButtons();

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QMasterSlaveCfgDialog.css"), QStringLiteral("theme1/real"));
}

QMasterSlaveCfgDlgCommNew::~QMasterSlaveCfgDlgCommNew()
{
    // The master hears that calibration is over, with the configuration as the dialog opened it.
    SendRequest(kStateKind, m_info);
}

void QMasterSlaveCfgDlgCommNew::MakeConnections()
{
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &QMasterSlaveCfgDlgCommNew::OnSavePlan);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QMasterSlaveCfgDlgCommNew::OnAccept);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    connect(m_pAddPlanBtn, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnAddLinkPlan);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnExpectedRate);
    connect(m_ui.toolButton, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnSetPlan);
    connect(m_ui.comboBox_Preset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QMasterSlaveCfgDlgCommNew::OnPresetComboChanged);
    connect(m_ui.checkBox_Idle, &QCheckBox::stateChanged, this, &QMasterSlaveCfgDlgCommNew::OnRollBackStateChanged);
    m_steering->ConnectHoldButtons();
    m_steering->ConnectWheel();
    m_steering->ConnectToggles();
    connect(m_ui.comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QMasterSlaveCfgDlgCommNew::OnComboCurrentIndexChanged);
    ConnectVideos();
    connect(m_ui.m_pWidget, &QSpViewWidget::hasMouseChange, this, &QMasterSlaveCfgDlgCommNew::OnHasMouseChange);
    connect(m_ui.pushButton_5, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnAddLinkPoint);
    connect(m_ui.pushButton_2, &QPushButton::clicked, this, [this] { OnClearLinkPoint(false); });
    connect(this, &QMasterSlaveCalibrationFrame::sgnSaveFinished, this, &QMasterSlaveCfgDlgCommNew::OnSaveFinished,
            Qt::QueuedConnection);
    connect(this, &QMasterSlaveCalibrationFrame::sgnDeviceStatusChanged, this,
            &QMasterSlaveCalibrationFrame::OnDeviceStatusChanged);
    connect(m_ui.pushButton_next, &QPushButton::clicked, this, &QMasterSlaveCfgDlgCommNew::OnNextArray);
    connect(this, &QMasterSlaveCalibrationFrame::sgnSceneNumReported, this, [this](int scenes, const QVector<int>& /*bands*/) { m_nSceneNum = scenes; },
            Qt::QueuedConnection);
}

void QMasterSlaveCfgDlgCommNew::SetupCalibrationPage()
{
    m_ui.pushButton->hide();
    m_ui.toolButton->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/ptz/PTZ_Set.png"), 4);
    m_steering->SetupPanel();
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
    m_info.role = uint32_t(m_nRole);
    m_info.autoTrack = 0;
    m_info.trackMinTime = 5;
    m_info.trackMaxTime = 300;
    m_info.expectMul = 30;
    m_info.engleX = 0;
    m_info.engleY = 400;
    m_info.trackIdleTime = 0;
    m_info.id = m_strMasterId;

    if (m_services.store != nullptr && m_services.store->GetConfig(m_strMasterId, m_info)) {
        m_bConfigLoaded = true;
        m_bAutoTrack = m_info.autoTrack == 1;
        m_nSceneNum = int(m_info.scenenum);
        m_ui.lineEdit_minTime->setText(QString::number(m_info.trackMinTime));
        m_ui.lineEdit_maxTime->setText(QString::number(m_info.trackMaxTime));
        const bool idle = m_info.trackIdleTime != 0;
        m_ui.checkBox_Idle->setChecked(idle);
        m_ui.lineEdit_IdleTime->setEnabled(idle);
        if (idle)
            m_ui.lineEdit_IdleTime->setText(QString::number(m_info.trackIdleTime));
        m_ui.lineEdit_expectMul->setText(QString::number(m_info.expectMul));
        m_ui.lineEdit_engleX->setText(QString::number(m_info.engleX));
        m_ui.lineEdit_engleY->setText(QString::number(m_info.engleY));

        for (const SlaveInfo_t& slave : m_info.slaveList) {
            const QString id = QString::fromStdString(slave.id);
            if (id.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() < 4)
                continue;
            LinkPlanRow row = MakePlanRow(m_listPlanRows.size());
            row.picker->SetCurrentChannel(RowIcon(id), id.toUtf8(), DisplayText(id));
            m_listPlanRows.append(row);
        }
        if (!m_listPlanRows.isEmpty())
            m_pAddPlanBtn->hide();
        m_vecSlave = m_info.slaveList;
    }

    MasterSlaveInfo_t opening = m_info;
    opening.autoTrack = 0;
    SendRequest(kStateKind, opening);
    SendRequest(kScenesKind, opening);
    SendRequest(kStopKind, opening);
}

void QMasterSlaveCfgDlgCommNew::OnAccept()
{
    if (m_mapMasterCover.size() < kMinPoints || m_mapSlaveCover.size() < kMinPoints)
        return;
    if (m_nSceneNum > 1)
        accept();
    else
        SaveLinkConfig();
}

void QMasterSlaveCfgDlgCommNew::OnSpeedDomeLost()
{
    OnSetPlan();
    m_ui.comboBox->clear();
}

void QMasterSlaveCfgDlgCommNew::OnHasMouseChange(bool /*inside*/)
{
    UpdateTipText();
}

void QMasterSlaveCfgDlgCommNew::OnExpectedRate() {}
