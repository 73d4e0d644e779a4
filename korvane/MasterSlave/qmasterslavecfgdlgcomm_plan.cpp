#include "MasterSlave/qmasterslavecfgdlgcomm.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>

#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kMarkRole = Qt::UserRole + 1;
constexpr int kPrepareKind = 4;
constexpr int kCalibrateKind = 1;
// A dome is marked as planned in the selector from three points, though a write needs four.
constexpr int kMarkedPoints = 3;

QString SwatchStyle(const QString& colour)
{
    return QStringLiteral("QFrame{border:1px solid #B5B5B5; background-color:%1}").arg(colour);
}

QIcon PlanIcon(int position)
{
    QPixmap pixmap(21, 21);
    pixmap.fill(QMasterSlaveCalibrationFrame::PlanColor(position));
    return QIcon(pixmap);
}

} // namespace

// --- plan rows -------------------------------------------------------------------------------------------

QMasterSlaveCfgDlgComm::LinkPlanRow QMasterSlaveCfgDlgComm::MakePlanRow(int position)
{
    LinkPlanRow row;
    row.pColorFrame = new QFrame(m_ui.frame);
    row.pColorFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row.pColorFrame->setFixedSize(20, 20);
    row.pLabel = new QLabel(tr("Speed Dome:"), m_ui.frame);
    row.pLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row.pDomeCombo = new QSpComBox(m_services.devices, m_services.deviceTree, m_ui.frame);
    row.pDeleteBtn = new PixmapButtonEx(m_ui.frame);
    row.pDeleteBtn->setFixedSize(18, 18);
    row.pDeleteBtn->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/delete_fishlink.png"), 4);
    connect(row.pDeleteBtn, &QPushButton::clicked, this, &QMasterSlaveCfgDlgComm::OnDeleteLinkPlan);
    PlaceRow(row, position);
    for (QWidget* widget : {static_cast<QWidget*>(row.pColorFrame), static_cast<QWidget*>(row.pLabel),
                            static_cast<QWidget*>(row.pDomeCombo), static_cast<QWidget*>(row.pDeleteBtn)})
        widget->show();
    return row;
}

void QMasterSlaveCfgDlgComm::PlaceRow(const LinkPlanRow& row, int position)
{
    row.pColorFrame->setStyleSheet(SwatchStyle(PlanColorName(position)));
    m_ui.gridLayout->addWidget(row.pColorFrame, position + 1, 0);
    m_ui.gridLayout->addWidget(row.pLabel, position + 1, 1);
    m_ui.gridLayout->addWidget(row.pDomeCombo, position + 1, 2);
    m_ui.gridLayout->addWidget(row.pDeleteBtn, position + 1, 3);
}

void QMasterSlaveCfgDlgComm::TakeRowOut(const LinkPlanRow& row)
{
    for (QWidget* widget : {static_cast<QWidget*>(row.pColorFrame), static_cast<QWidget*>(row.pLabel),
                            static_cast<QWidget*>(row.pDomeCombo), static_cast<QWidget*>(row.pDeleteBtn)})
        m_ui.gridLayout->removeWidget(widget);
}

void QMasterSlaveCfgDlgComm::DeleteRowWidgets(const LinkPlanRow& row)
{
    TakeRowOut(row);
    row.pColorFrame->deleteLater();
    row.pLabel->deleteLater();
    row.pDomeCombo->deleteLater();
    row.pDeleteBtn->deleteLater();
}

void QMasterSlaveCfgDlgComm::ClearPlanRows()
{
    for (const LinkPlanRow& row : m_planRows)
        DeleteRowWidgets(row);
    m_planRows.clear();
}

void QMasterSlaveCfgDlgComm::OnAddLinkPlan()
{
    if (m_planRows.size() >= kMaxDomes)
        return;
    m_planRows.append(MakePlanRow(m_planRows.size()));
    ShowAddButton();
}

void QMasterSlaveCfgDlgComm::ShowAddButton()
{
    // A plan takes up to four domes: the button stays until the fourth row, or no second dome could ever
    // be linked.
    m_pAddPlanBtn->setVisible(m_planRows.size() < kMaxDomes);
}

void QMasterSlaveCfgDlgComm::OnDeleteLinkPlan()
{
    int index = -1;
    for (int i = 0; i < m_planRows.size(); ++i) {
        if (m_planRows.at(i).pDeleteBtn == sender())
            index = i;
    }
    if (index < 0)
        return;
    DeleteRowWidgets(m_planRows.takeAt(index));
    for (int i = index; i < m_planRows.size(); ++i) {
        TakeRowOut(m_planRows.at(i));
        PlaceRow(m_planRows.at(i), i);
    }
    while (m_ui.comboBox->count() > 0)
        m_ui.comboBox->removeItem(m_ui.comboBox->count() - 1);
    m_ui.frame->updateGeometry();
    m_pAddPlanBtn->show();
    m_slaves.clear();
}

void QMasterSlaveCfgDlgComm::OnSetPlan()
{
    OnClearLinkPoint(true);
    if (m_iSceneCount > 1) {
        UnzoomMaster();
        m_ui.m_pWidget->SetWndScaleType(0, 0, 0, 0);
    }
    FinishCurPoint(false);
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.stackedWidget->setCurrentIndex(0);
    SetButtonVisible(Ok, false);
    SetButtonVisible(Other, true);

    ClearPlanRows();
    // Each rebuilt row shows the dome it had, so NextStep takes the plan again as it was.
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        LinkPlanRow row = MakePlanRow(i);
        const QByteArray channel = m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray();
        row.pDomeCombo->SetCurrentChannel(RowIcon(QString::fromUtf8(channel)), channel, m_ui.comboBox->itemText(i));
        m_planRows.append(row);
    }
    ShowAddButton();
    UpdateHintText();
}

void QMasterSlaveCfgDlgComm::OnCancelPlan()
{
    if (m_ui.comboBox->count() == 0) {
        reject();
        return;
    }
    m_ui.stackedWidget->setCurrentIndex(1);
    if (m_ui.comboBox->currentIndex() == -1)
        m_ui.comboBox->setCurrentIndex(0);
    UpdateHintText();
}

std::string QMasterSlaveCfgDlgComm::GetDeviceIp(const QString& channelId) const
{
    if (m_services.devices == nullptr)
        return std::string();
    const qint64 deviceId = channelId.split(QLatin1Char('$'), Qt::KeepEmptyParts).at(0).toLongLong();
    std::vector<MeridLogic::TabDevice_t> devices;
    m_services.devices->GetDeviceMap(devices);
    for (const MeridLogic::TabDevice_t& device : devices) {
        if (device.m_id == deviceId)
            return device.m_address;
    }
    return std::string();
}

SlaveInfo_t* QMasterSlaveCfgDlgComm::SelectedSlave()
{
    if (m_strSlaveId.isEmpty())
        return nullptr;
    const std::string id = m_strSlaveId.toStdString();
    const auto found =
        std::find_if(m_slaves.begin(), m_slaves.end(), [&id](const SlaveInfo_t& slave) { return slave.id == id; });
    return found == m_slaves.end() ? nullptr : &*found;
}

// --- next step -------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::OnSavePlan()
{
    if (m_planRows.isEmpty() || m_planRows.first().pDomeCombo->GetCurrentChannel().isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select a speed dome."));
        return;
    }
    if (m_iSceneCount > 1)
        EnterScenes();

    const uint minTime = m_ui.lineEdit_minTime->text().toUInt();
    const uint maxTime = m_ui.lineEdit_maxTime->text().toUInt();
    if (!(minTime < maxTime && minTime > 4 && maxTime > 4)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Track time invalid!"));
        return;
    }
    if (m_ui.lineEdit_expectMul->text().toUInt() <= 9) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Expect mul invalid!"));
        return;
    }
    m_ui.pushButton_5->setEnabled(m_ui.comboBox->count() > 0);

    QList<QByteArray> seen;
    for (const LinkPlanRow& row : m_planRows) {
        const QByteArray channel = row.pDomeCombo->GetCurrentChannel();
        QString problem;
        if (channel.isEmpty())
            problem = tr("Please select a speed dome.");
        else if (seen.contains(channel))
            problem = tr("The speed dome is already in the list.");
        if (!problem.isEmpty()) {
            QToolTip::showText(row.pDomeCombo->mapToGlobal(QPoint(0, 0)), problem, row.pDomeCombo);
            return;
        }
        seen.append(channel);
    }

    FinishCurPoint(false);
    m_ui.comboBox->setCurrentIndex(-1);
    while (m_ui.comboBox->count() > 0)
        m_ui.comboBox->removeItem(m_ui.comboBox->count() - 1);

    for (int i = 0; i < m_planRows.size(); ++i) {
        const QByteArray channel = m_planRows.at(i).pDomeCombo->GetCurrentChannel();
        const QString id = QString::fromUtf8(channel);
        qint64 deviceId = 0;
        int unused = 0;
        ParseChannel(id, &deviceId, &unused);
        MeridLogic::IDevice* device = m_services.devices != nullptr ? m_services.devices->GetDevice(deviceId) : nullptr;
        bool mark = false;
        if (device != nullptr) {
            SlaveInfo_t record;
            record.id = channel.toStdString();
            record.sn = device->GetSerialNumber();
            device->Release();
            record.userName = m_services.defaultUserName.toStdString();
            record.password = m_services.defaultPassword.toStdString();
            std::vector<MeridLogic::TabDevice_t> devices;
            m_services.devices->GetDeviceMap(devices);
            for (const MeridLogic::TabDevice_t& listed : devices) {
                if (listed.m_id == deviceId) {
                    record.userName = listed.m_userName;
                    record.password = listed.m_password;
                }
            }
            record.ip = GetDeviceIp(id);
            const auto found = std::find(m_slaves.begin(), m_slaves.end(), record);
            if (found == m_slaves.end()) {
                m_slaves.push_back(record);
            } else {
                found->sn = record.sn;
                found->ip = record.ip;
                found->userName = record.userName;
                found->password = record.password;
                mark = found->points.size() >= size_t(kMarkedPoints);
            }
        }
        m_ui.comboBox->addItem(PlanIcon(i), DisplayText(id), channel);
        m_ui.comboBox->setItemData(m_ui.comboBox->count() - 1, mark, kMarkRole);
    }

    m_ui.stackedWidget->setCurrentIndex(1);
    SetButtonVisible(Other, false);
    SetButtonVisible(Ok, true);
    UpdateHintText();

    MasterSlaveInfo_t prepare;
    prepare.role = uint32_t(m_iRole);
    prepare.id = m_strMasterId;
    prepare.slaveList = m_slaves;
    SendRequest(kPrepareKind, prepare);
}

// --- writing the calibration -----------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::ReadFieldsInto(MasterSlaveInfo_t& info) const
{
    info.trackMinTime = m_ui.lineEdit_minTime->text().toInt();
    info.trackMaxTime = m_ui.lineEdit_maxTime->text().toInt();
    info.trackIdleTime = m_ui.checkBox_Idle->isChecked() ? m_ui.lineEdit_IdleTime->text().toInt() : 0;
    info.id = m_strMasterId;
    info.expectMul = m_ui.lineEdit_expectMul->text().toInt();
    info.engleX = m_ui.lineEdit_engleX->text().toInt();
    info.engleY = m_ui.lineEdit_engleY->text().toInt();
}

void QMasterSlaveCfgDlgComm::ShowTooFewPoints()
{
    const QString text = tr("Calibration points can not be less than four");
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 8;
    const int w = metrics.horizontalAdvance(text);
    QTableWidget* table = m_ui.tableWidget;
    const QPoint at((table->width() - w) / 2, (table->height() - h) / 2 - 10);
    QToolTip::showText(table->mapToGlobal(at), text, this);
}

void QMasterSlaveCfgDlgComm::SaveCalibration()
{
    ReadFieldsInto(m_stuMasterSlaveInfo);
    FinishCurPoint(true);
    if (m_ui.tableWidget->rowCount() < kMinPoints && m_ui.comboBox->count() > 0) {
        ShowTooFewPoints();
        return;
    }
    if (m_ui.comboBox->count() > 0)
        m_stuMasterSlaveInfo.slaveList = m_slaves;
    else
        m_stuMasterSlaveInfo.slaveList.clear();
    MasterSlaveInfo_t calibration = m_stuMasterSlaveInfo;
    calibration.autoTrack = 0;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgComm::OnConfirm()
{
    FinishCurPoint(true);
    MasterSlaveInfo_t calibration;
    calibration.role = uint32_t(m_iRole);
    calibration.autoTrack = 0;
    ReadFieldsInto(calibration);
    if (m_ui.tableWidget->rowCount() < kMinPoints && m_ui.comboBox->count() > 0) {
        ShowTooFewPoints();
        return;
    }
    if (m_ui.comboBox->count() > 0)
        calibration.slaveList = m_slaves;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgComm::OnSaveFinished(bool ok)
{
    if (ok) {
        MasterSlaveInfo_t stored;
        stored.role = uint32_t(m_iRole);
        stored.autoTrack = m_bAutoTrack ? 1 : 0;
        ReadFieldsInto(stored);
        stored.wideView = m_iSceneCount >= 2 ? 1 : 0;
        if (m_ui.comboBox->count() > 0)
            stored.slaveList = m_slaves;
        if (m_services.store != nullptr)
            m_services.store->SetConfig(stored);
        BusyOverlay()->StopWait();
        if (m_iSceneCount == 1)
            accept();
        else
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("calibrate success!"));
        return;
    }

    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Calibrate failed, need retry!"));
    if (m_iSceneCount == 1) {
        OnClearLinkPoint(true);
        if (m_services.store != nullptr)
            m_services.store->RemoveConfig(QString::fromStdString(m_strMasterId));
    } else {
        FinishCurPoint(false);
        EmptyPointTable();
        UpdateHintText();
        if (SlaveInfo_t* slave = SelectedSlave())
            ErasePointsOfScene(*slave, m_iCurScene);
    }
    BusyOverlay()->StopWait();
}
