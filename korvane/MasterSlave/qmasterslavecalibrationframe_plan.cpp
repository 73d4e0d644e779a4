// The plan page the calibration dialogs share: the master's row, the rows of linked speed domes, the
// tracking fields, the requests to the master and the plan records of the domes.

#include "MasterSlave/qmasterslavecalibrationframe.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegExpValidator>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>

#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {

// Master-slave request kinds the dialogs open with.
constexpr int kStateKind = 2;
constexpr int kStopKind = 12;
constexpr int kScenesKind = 13;
// The dome list's mark of a calibrated dome.
constexpr int kListFlagRole = Qt::UserRole + 1;

QRegExpValidator* Validator(const char* pattern, QObject* parent)
{
    return new QRegExpValidator(QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::RegExp), parent);
}

} // namespace

QString QMasterSlaveCalibrationFrame::Tr(const char* text) const
{
    return QCoreApplication::translate(m_context, text);
}

QString QMasterSlaveCalibrationFrame::SwatchStyle(const QString& colour)
{
    return QStringLiteral("QFrame{border:1px solid #B5B5B5; background-color:%1}").arg(colour);
}

QIcon QMasterSlaveCalibrationFrame::PlanIcon(int position)
{
    const QColor colour = PlanColor(position);
    QPixmap pixmap(21, 21);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(colour);
    painter.drawLine(0, 0, 0, 20);
    painter.drawLine(1, 20, 20, 20);
    painter.drawLine(20, 19, 20, 0);
    painter.drawLine(19, 0, 1, 0);
    return QIcon(pixmap);
}

bool QMasterSlaveCalibrationFrame::CheckTrackTimes(const QString& minTime, const QString& maxTime)
{
    const uint min = minTime.toUInt();
    const uint max = maxTime.toUInt();
    return min < max && min >= 5 && max >= 5;
}

bool QMasterSlaveCalibrationFrame::CheckExpectMul(const QString& expectMul)
{
    return expectMul.toUInt() >= 10;
}

void QMasterSlaveCalibrationFrame::AttachValidators(const char* angleXPattern)
{
    m_ui.lineEdit_expectMul->setValidator(Validator("([1-9]\\d)|[1-2](\\d{2})|300", this));
    m_ui.lineEdit_engleX->setValidator(Validator(angleXPattern, this));
    m_ui.lineEdit_engleY->setValidator(Validator("^([1-9])|([1-9]\\d)|[1-8](\\d{2})", this));
    // One validator serves both track times.
    QRegExpValidator* times = Validator("^[1-9]|([1-9]\\d)|[1-2](\\d{2})|300", this);
    m_ui.lineEdit_minTime->setValidator(times);
    m_ui.lineEdit_maxTime->setValidator(times);
    m_ui.lineEdit_IdleTime->setValidator(Validator("^([1-9])|([1-9]\\d)|[1-9](\\d{2})|1[0-7](\\d{2})|1800", this));
}

void QMasterSlaveCalibrationFrame::BuildMasterRow()
{
    auto* nameLabel = new QLabel(Tr("Master Name:"), m_ui.frame);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ui.gridLayout->addWidget(nameLabel, 0, 0, 1, 2);
    m_masterName = new LXGUI::LXLineEdit(m_ui.frame);
    m_masterName->setObjectName(QStringLiteral("masterName"));
    m_masterName->setReadOnly(true);
    m_masterName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_masterName->setFixedWidth(200);
    m_masterName->setMinimumHeight(24);
    m_masterName->setText(DisplayText(QString::fromStdString(m_strMasterId)));
    m_ui.gridLayout->addWidget(m_masterName, 0, 2);
    m_pAddPlanBtn = new PixmapButtonEx(m_ui.frame);
    m_pAddPlanBtn->setObjectName(QStringLiteral("addLinkPlan"));
    m_pAddPlanBtn->setFixedSize(18, 18);
    m_pAddPlanBtn->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/add_fishlink.png"), 4);
    m_ui.gridLayout->addWidget(m_pAddPlanBtn, 0, 3);
}

QMasterSlaveCalibrationFrame::LinkPlanRow QMasterSlaveCalibrationFrame::MakePlanRow(int position)
{
    const LinkPlanRow row =
        LinkPlanRow::Make(m_ui.frame, m_ui.gridLayout, position, Tr("Speed Dome:"),
                          SwatchStyle(PlanColorName(position)), m_services.devices, m_services.deviceTree);
    connect(row.remove, &QPushButton::clicked, this, &QMasterSlaveCalibrationFrame::OnDeleteLinkPlan);
    return row;
}

void QMasterSlaveCalibrationFrame::PlaceRow(const LinkPlanRow& row, int position)
{
    row.Place(m_ui.gridLayout, position, SwatchStyle(PlanColorName(position)));
}

void QMasterSlaveCalibrationFrame::TakeRowOut(const LinkPlanRow& row)
{
    row.TakeOut(m_ui.gridLayout);
}

void QMasterSlaveCalibrationFrame::DeleteRowWidgets(const LinkPlanRow& row)
{
    row.Delete(m_ui.gridLayout);
}

void QMasterSlaveCalibrationFrame::ClearPlanRows()
{
    for (const LinkPlanRow& row : m_listPlanRows)
        DeleteRowWidgets(row);
    m_listPlanRows.clear();
}

bool QMasterSlaveCalibrationFrame::RemovePlanRowOf(QObject* button)
{
    int index = -1;
    for (int i = 0; button != nullptr && i < m_listPlanRows.size(); ++i) {
        if (m_listPlanRows.at(i).remove == button)
            index = i;
    }
    if (index < 0)
        return false;
    DeleteRowWidgets(m_listPlanRows.takeAt(index));
    for (int i = index; i < m_listPlanRows.size(); ++i) {
        TakeRowOut(m_listPlanRows.at(i));
        PlaceRow(m_listPlanRows.at(i), i);
    }
    while (m_ui.comboBox->count() > 0)
        m_ui.comboBox->removeItem(m_ui.comboBox->count() - 1);
    m_ui.frame->updateGeometry();
    m_pAddPlanBtn->show();
    return true;
}

QSpComBox* QMasterSlaveCalibrationFrame::PlanPicker(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).picker : nullptr;
}

qint64 QMasterSlaveCalibrationFrame::MasterDeviceId() const
{
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(QString::fromStdString(m_strMasterId), &deviceId, &channel);
    return deviceId;
}

void QMasterSlaveCalibrationFrame::SendRequest(int kind, const MasterSlaveInfo_t& info)
{
    if (m_services.config == nullptr)
        return;
    MasterSlaveInfo_t copy = info;
    m_services.config->RequestDevConfig(MasterDeviceId(), 0, kind, &copy);
}

QByteArray QMasterSlaveCalibrationFrame::GetDeviceIp(const QByteArray& channelId) const
{
    if (m_services.devices == nullptr)
        return QByteArray();
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(QString::fromUtf8(channelId), &deviceId, &channel);
    std::vector<MeridLogic::TabDevice_t> devices;
    m_services.devices->GetDeviceMap(devices);
    for (const MeridLogic::TabDevice_t& device : devices) {
        if (device.m_id == deviceId)
            return QByteArray::fromStdString(device.m_address);
    }
    return QByteArray();
}

bool QMasterSlaveCalibrationFrame::MakeSlaveRecord(const QByteArray& channel, SlaveInfo_t* record) const
{
    qint64 deviceId = 0;
    int unused = 0;
    ParseChannel(QString::fromUtf8(channel), &deviceId, &unused);
    MeridLogic::IDevice* device = m_services.devices != nullptr ? m_services.devices->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return false;
    record->id = channel.toStdString();
    record->sn = device->GetSerialNumber();
    device->Release();
    // The settings' login unless the device list holds the device's own; the last entry of it counts.
    record->userName = m_services.defaultUserName.toStdString();
    record->password = m_services.defaultPassword.toStdString();
    std::vector<MeridLogic::TabDevice_t> devices;
    m_services.devices->GetDeviceMap(devices);
    for (const MeridLogic::TabDevice_t& listed : devices) {
        if (listed.m_id == deviceId) {
            record->userName = listed.m_userName;
            record->password = listed.m_password;
        }
    }
    record->ip = GetDeviceIp(channel).toStdString();
    return true;
}

void QMasterSlaveCalibrationFrame::ReadFieldsInto(MasterSlaveInfo_t& info) const
{
    info.trackMinTime = m_ui.lineEdit_minTime->text().toInt();
    info.trackMaxTime = m_ui.lineEdit_maxTime->text().toInt();
    info.trackIdleTime = m_ui.checkBox_Idle->isChecked() ? m_ui.lineEdit_IdleTime->text().toInt() : 0;
    info.id = m_strMasterId;
    info.expectMul = m_ui.lineEdit_expectMul->text().toInt();
    info.engleX = m_ui.lineEdit_engleX->text().toInt();
    info.engleY = m_ui.lineEdit_engleY->text().toInt();
}

void QMasterSlaveCalibrationFrame::ShowPointHint(int state)
{
    switch (state) {
    case 1:
        m_ui.label->setText(Tr("To ensure the linkage effect, choose distant fixed point of reference as the first set "
                               "of calibration points."));
        break;
    case 2:
        m_ui.label->setText(Tr("To ensure the accuracy of the linkage, configure at least four calibration points."));
        break;
    case 3:
        m_ui.label->setText(Tr("Please calibrate in the video area."));
        break;
    default:
        m_ui.label->setText(QString());
        break;
    }
}

void QMasterSlaveCalibrationFrame::ShowTooFewPoints()
{
    const QString text = Tr("Calibration points can not be less than four");
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 8;
    const int w = metrics.horizontalAdvance(text);
    QTableWidget* table = m_ui.tableWidget;
    const QPoint at((table->width() - w) / 2, (table->height() - h) / 2 - 10);
    QToolTip::showText(table->mapToGlobal(at), text, this);
}

bool QMasterSlaveCalibrationFrame::CheckPlanRows()
{
    QList<QByteArray> seen;
    for (const LinkPlanRow& row : m_listPlanRows) {
        const QByteArray channel = row.picker->GetCurrentChannel();
        QString problem;
        if (channel.isEmpty())
            problem = Tr("Please select a speed dome.");
        else if (seen.contains(channel))
            problem = Tr("The speed dome is already in the list.");
        if (!problem.isEmpty()) {
            QToolTip::showText(row.picker->mapToGlobal(QPoint(0, 0)), problem, row.picker);
            return false;
        }
        seen.append(channel);
    }
    return true;
}

void QMasterSlaveCalibrationFrame::SetupWindow()
{
    SetCloseAnimaEnable(false);
    SetOpenDoubleClickTitle(true);
    SetTitle(Tr("Master Slave Config"));
    SetButtonText(Ok, Tr("OK"));
    SetButtonText(Cancel, Tr("Cancel"));
    SetButtonText(Other, Tr("NextStep"));
    SetButtonVisible(Ok, false);
    resize(1280, 768);
    m_ui.frame_colorframe->hide();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_ui.tableWidget->setColumnWidth(0, 25);
    m_ui.tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

bool QMasterSlaveCalibrationFrame::AskDomePosition(qint64 deviceId, int channel, int* x, int* y, int* z)
{
    for (;;) {
        *x = *y = *z = -1;
        if (GetPtzLocation(deviceId, channel, x, y, z))
            return true;
        const int answer = LXGUI::LXMessageBox::ShowInformation(
            this, Tr("Prompt"),
            Tr("Failed to get the coordinates of the speed dome, click \"OK\" to retry, click \"Cancel\" to give up "
               "the point."),
            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        if (answer != LXGUI::LXMessageBox::Ok)
            return false;
    }
}

void QMasterSlaveCalibrationFrame::StartObserving()
{
    if (m_services.devices != nullptr)
        m_services.devices->AddObserver(this);
    if (m_services.config != nullptr)
        m_services.config->AddObserver(this);
}

void QMasterSlaveCalibrationFrame::FinishConstruction()
{
    QTimer::singleShot(0, this, &QMasterSlaveCalibrationFrame::initVideo);
    HideSceneButtons();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QMasterSlaveCfgDialog.css"), QStringLiteral("theme1/real"));
}

void QMasterSlaveCalibrationFrame::HideSceneButtons()
{
    for (QWidget* hidden : {static_cast<QWidget*>(m_ui.pushButton_prev), static_cast<QWidget*>(m_ui.label_index),
                            static_cast<QWidget*>(m_ui.pushButton_next), static_cast<QWidget*>(m_ui.pushButton_confirm),
                            static_cast<QWidget*>(m_ui.pushButton_priority)})
        hidden->hide();
}

void QMasterSlaveCalibrationFrame::ConnectVideos()
{
    QRealPlayFunction* master = m_ui.m_pWidget->GetRealPlayFunction();
    QRealPlayFunction* dome = m_ui.widget_ptzview->GetRealPlayFunction();
    connect(master, &QRealPlayFunction::sgnFirstStreamOccur, this, &QMasterSlaveCalibrationFrame::firstStreamOccur,
            Qt::QueuedConnection);
    connect(master, &QRealPlayFunction::sgnStreamTimeOut, this, &QMasterSlaveCalibrationFrame::streamTimeOut);
    connect(dome, &QRealPlayFunction::sgnFirstStreamOccur, this, &QMasterSlaveCalibrationFrame::firstStreamOccur2,
            Qt::QueuedConnection);
    connect(dome, &QRealPlayFunction::sgnPictureSize, this, &QMasterSlaveCalibrationFrame::OnSgnPictureSize,
            Qt::QueuedConnection);
}

bool QMasterSlaveCalibrationFrame::TakeSlaveList(MasterSlaveInfo_t& calibration, const std::vector<SlaveInfo_t>& slaves,
                                                 int minPoints)
{
    if (m_ui.tableWidget->rowCount() < minPoints && m_ui.comboBox->count() > 0) {
        ShowTooFewPoints();
        return false;
    }
    if (m_ui.comboBox->count() > 0)
        calibration.slaveList = slaves;
    else
        calibration.slaveList.clear();
    return true;
}

void QMasterSlaveCalibrationFrame::RebuildDomeList(std::vector<SlaveInfo_t>& slaves, bool needFullId,
                                                   const std::function<bool(const SlaveInfo_t&)>& calibrated,
                                                   const std::function<void(const SlaveInfo_t&)>& built)
{
    m_ui.comboBox->setCurrentIndex(-1);
    while (m_ui.comboBox->count() > 0)
        m_ui.comboBox->removeItem(m_ui.comboBox->count() - 1);

    for (int i = 0; i < m_listPlanRows.size(); ++i) {
        const QByteArray channel = m_listPlanRows.at(i).picker->GetCurrentChannel();
        const QString id = QString::fromUtf8(channel);
        bool flag = false;
        SlaveInfo_t record;
        // An identifier of fewer than four fields names no dome.
        const bool named = !needFullId || id.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() >= 4;
        if (named && MakeSlaveRecord(channel, &record)) {
            if (const SlaveInfo_t* found = MergeSlaveRecord(slaves, record))
                flag = calibrated(*found);
            if (built)
                built(record);
        }
        m_ui.comboBox->addItem(PlanIcon(i), DisplayText(id), channel);
        m_ui.comboBox->setItemData(m_ui.comboBox->count() - 1, flag, kListFlagRole);
    }
}

void QMasterSlaveCalibrationFrame::StoreCalibration(int role, bool autoTrack, int scenes, bool withSceneCount,
                                                    const std::vector<SlaveInfo_t>& slaves)
{
    MasterSlaveInfo_t stored;
    stored.role = uint32_t(role);
    stored.autoTrack = autoTrack ? 1 : 0;
    ReadFieldsInto(stored);
    stored.wideView = scenes >= 2 ? 1 : 0;
    if (withSceneCount && scenes >= 2)
        stored.scenenum = uint32_t(scenes);
    if (m_ui.comboBox->count() > 0)
        stored.slaveList = slaves;
    if (m_services.store != nullptr)
        m_services.store->SetConfig(stored);
}

SlaveInfo_t* QMasterSlaveCalibrationFrame::SlaveOfCurrentDome(std::vector<SlaveInfo_t>& slaves) const
{
    if (m_strSlaveId.isEmpty())
        return nullptr;
    const std::string id = m_strSlaveId.toStdString();
    const auto found =
        std::find_if(slaves.begin(), slaves.end(), [&id](const SlaveInfo_t& slave) { return slave.id == id; });
    return found == slaves.end() ? nullptr : &*found;
}

bool QMasterSlaveCalibrationFrame::CheckFirstPlanRow()
{
    if (m_listPlanRows.isEmpty() || m_listPlanRows.first().picker->GetCurrentChannel().isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("Please select a speed dome."));
        return false;
    }
    return true;
}

bool QMasterSlaveCalibrationFrame::CheckTrackFields()
{
    if (!CheckTrackTimes(m_ui.lineEdit_minTime->text(), m_ui.lineEdit_maxTime->text())) {
        LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("Track time invalid!"));
        return false;
    }
    if (!CheckExpectMul(m_ui.lineEdit_expectMul->text())) {
        LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("Expect mul invalid!"));
        return false;
    }
    return true;
}

SlaveInfo_t* QMasterSlaveCalibrationFrame::MergeSlaveRecord(std::vector<SlaveInfo_t>& slaves, const SlaveInfo_t& record)
{
    const auto found = std::find(slaves.begin(), slaves.end(), record);
    if (found == slaves.end()) {
        slaves.push_back(record);
        return nullptr;
    }
    found->sn = record.sn;
    found->ip = record.ip;
    found->userName = record.userName;
    found->password = record.password;
    return &*found;
}

bool QMasterSlaveCalibrationFrame::ShowSelectedDome(int index)
{
    if (index >= 0)
        m_strSlaveId = QString::fromUtf8(m_ui.comboBox->itemData(index, Qt::UserRole).toByteArray());
    if (m_strSlaveId.isEmpty()) {
        m_ui.frame_colorframe->hide();
        return false;
    }
    m_ui.frame_colorframe->setStyleSheet(SwatchStyle(PlanColorName(index)));
    m_ui.frame_colorframe->show();
    m_ui.widget_ptzview->GetRealPlayFunction()->SetWndFrameColor(0, PlanColor(index));
    return true;
}

bool QMasterSlaveCalibrationFrame::LoadStoredConfig(int role, MasterSlaveInfo_t& info)
{
    info.role = uint32_t(role);
    info.autoTrack = 0;
    info.trackMinTime = 5;
    info.trackMaxTime = 300;
    info.expectMul = 30;
    info.engleX = 0;
    info.engleY = 400;
    info.trackIdleTime = 0;
    info.id = m_strMasterId;

    if (m_services.store == nullptr || !m_services.store->GetConfig(m_strMasterId, info))
        return false;
    m_ui.lineEdit_minTime->setText(QString::number(info.trackMinTime));
    m_ui.lineEdit_maxTime->setText(QString::number(info.trackMaxTime));
    const bool idle = info.trackIdleTime != 0;
    m_ui.checkBox_Idle->setChecked(idle);
    m_ui.lineEdit_IdleTime->setEnabled(idle);
    if (idle)
        m_ui.lineEdit_IdleTime->setText(QString::number(info.trackIdleTime));
    m_ui.lineEdit_expectMul->setText(QString::number(info.expectMul));
    m_ui.lineEdit_engleX->setText(QString::number(info.engleX));
    m_ui.lineEdit_engleY->setText(QString::number(info.engleY));

    for (const SlaveInfo_t& slave : info.slaveList) {
        const QString id = QString::fromStdString(slave.id);
        if (id.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() < 4)
            continue;
        LinkPlanRow row = MakePlanRow(m_listPlanRows.size());
        row.picker->SetCurrentChannel(RowIcon(id), id.toUtf8(), DisplayText(id));
        m_listPlanRows.append(row);
    }
    return true;
}

void QMasterSlaveCalibrationFrame::SendOpeningRequests(const MasterSlaveInfo_t& info)
{
    MasterSlaveInfo_t opening = info;
    opening.autoTrack = 0;
    SendRequest(kStateKind, opening);
    SendRequest(kScenesKind, opening);
    SendRequest(kStopKind, opening);
}

void QMasterSlaveCalibrationFrame::ConnectControls()
{
    using Frame = QMasterSlaveCalibrationFrame;
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &Frame::OnSavePlan);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &Frame::OnAccept);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    connect(m_pAddPlanBtn, &QPushButton::clicked, this, &Frame::OnAddLinkPlan);
    connect(m_ui.pushButton, &QPushButton::clicked, this, &Frame::OnExpectedRate);
    connect(m_ui.toolButton, &QPushButton::clicked, this, &Frame::OnSetPlan);
    connect(m_ui.comboBox_Preset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Frame::OnPresetComboChanged);
    connect(m_ui.checkBox_Idle, &QCheckBox::stateChanged, this, &Frame::OnRollBackStateChanged);
    m_steering->ConnectHoldButtons();
    m_steering->ConnectWheel();
    m_steering->ConnectToggles();
    connect(m_ui.comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Frame::OnComboCurrentIndexChanged);
    ConnectVideos();
    connect(m_ui.m_pWidget, &QSpViewWidget::hasMouseChange, this, &Frame::OnHasMouseChange);
    connect(m_ui.m_pWidget, &QSpViewWidget::onZoom, this, [this] { RefreshMasterMarkers(); });
    connect(m_ui.pushButton_5, &QPushButton::clicked, this, &Frame::OnAddLinkPoint);
    connect(m_ui.pushButton_2, &QPushButton::clicked, this, [this] { OnClearLinkPoint(false); });
    connect(this, &Frame::sgnSaveFinished, this, &Frame::OnSaveFinished, Qt::QueuedConnection);
    connect(this, &Frame::sgnDeviceStatusChanged, this, &Frame::OnDeviceStatusChanged);
}

PixmapButtonEx* QMasterSlaveCalibrationFrame::DeleteButton(QWidget* parent) const
{
    auto* button = new PixmapButtonEx(parent);
    button->setToolTip(Tr("Delete"));
    button->setFixedSize(18, 18);
    button->SetPixmapStrip(QStringLiteral("./Skin/theme1/devmanage/delete.png"), 4);
    return button;
}

QWidget* QMasterSlaveCalibrationFrame::PendingPointCell()
{
    auto* cell = new QWidget(m_ui.tableWidget);
    cell->setMinimumWidth(48);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* ok = new PixmapButtonEx(cell);
    ok->setObjectName(QStringLiteral("linkPointOK"));
    ok->setFixedSize(24, 24);
    // Normal and hover share the strip's second frame; the first is not the button's.
    const QPixmap strip(QStringLiteral("./Skin/theme1/vudeve/ptz.png"), "PNG");
    if (!strip.isNull()) {
        const QPixmap area = strip.copy(0, 1096, 96, 24);
        const QPixmap look = area.copy(24, 0, 24, 24);
        ok->SetPixmaps(look, look, area.copy(48, 0, 24, 24), area.copy(72, 0, 24, 24), QPixmap());
    }
    connect(ok, &QPushButton::clicked, this, &QMasterSlaveCalibrationFrame::OnLinkPointOK);
    layout->addWidget(ok);
    PixmapButtonEx* cancel = DeleteButton(cell);
    cancel->setObjectName(QStringLiteral("linkPointCancel"));
    connect(cancel, &QPushButton::clicked, this, &QMasterSlaveCalibrationFrame::OnLinkPointCancel);
    layout->addWidget(cancel);
    layout->addStretch();
    return cell;
}
