#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardItemModel>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSLogManager/eventpersondetails.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "ACS/ACSLogManager/stretchedpicture.h"
#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmenu.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/imagiolocalfiles.h"
#include "View/Common/windoworder.h"

namespace {

constexpr int kEventListLimit = 100;
const char kDefaultPhoto[] = "./Skin/theme1/ACS/photo_acs.png";
const char kDefaultEventPicture[] = "./Skin/theme1/ACS/default_device320.png";

// Column-0 roles of an event row.
constexpr int kRolePersonEvent = 33;
constexpr int kRoleDeviceID = 35;
constexpr int kRoleShownCard = 36;
constexpr int kRoleSerialNo = 37;
constexpr int kRolePicture = 38;
constexpr int kRolePersonCode = 39;
constexpr int kRolePersonNumber = 40;
constexpr int kRolePersonName = 41;

constexpr int kEventRemoteIgnored = 10002;
constexpr int kEventChassisIntruded = 22;

QColor ClassColour(int iClass)
{
    switch (iClass) {
    case 0:
        return QColor(Qt::red);
    case 1:
        return QColor(214, 107, 0);
    default:
        return QColor(221, 221, 221);
    }
}

QString ZeroTerminated(const char* text, size_t size)
{
    return QString::fromUtf8(text, int(strnlen(text, size)));
}

} // namespace

void ACSMainControl::InitEventListConnections()
{
    m_lblID = findChild<QLabel*>(QStringLiteral("lblID"));
    m_lblName = findChild<QLabel*>(QStringLiteral("lblName"));
    m_lblDepartment = findChild<QLabel*>(QStringLiteral("lblDepartment"));
    m_lblTel = findChild<QLabel*>(QStringLiteral("lblTel"));
    m_lblIDText = findChild<QLabel*>(QStringLiteral("lblIDText"));
    m_lblNameText = findChild<QLabel*>(QStringLiteral("lblNameText"));
    m_lblDepartmentText = findChild<QLabel*>(QStringLiteral("lblDepartmentText"));
    m_lblTelText = findChild<QLabel*>(QStringLiteral("lblTelText"));

    qRegisterMetaType<EventListInfo_t>("EventListInfo_t");
    connect(this, &ACSMainControl::SignalLoadDoorEventInfo, this, &ACSMainControl::OnLoadDoorEventInfo,
            Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalRefreshDoorEventInfo, this, &ACSMainControl::OnRefreshDoorEventInfo,
            Qt::QueuedConnection);
    for (LXGUI::LXCheckBox* box : {m_checkBoxAll, m_checkBoxAlarm, m_checkBoxAbnormal, m_checkBoxNormal})
        connect(box, &QCheckBox::stateChanged, this, &ACSMainControl::OnStateChanged);
    connect(m_btnDelete, &QPushButton::clicked, this, &ACSMainControl::OnClearAllEventInfo);
    connect(m_btnLockInfo, &QPushButton::clicked, this, &ACSMainControl::OnLockEventInfo);
    connect(m_btnShow, &QPushButton::clicked, this, &ACSMainControl::OnShowEventList);
    connect(m_tableEventInfoList, &QAbstractItemView::clicked, this, &ACSMainControl::OnTableItemClick);
    connect(m_tableEventInfoList, &LXGUI::LXTableView::SignalPixmapClicked, this,
            &ACSMainControl::OnOperateBtnClicked);
    // The form checked "All" before these connections: the class boxes follow it now.
    for (LXGUI::LXCheckBox* box : {m_checkBoxAlarm, m_checkBoxAbnormal, m_checkBoxNormal})
        box->setChecked(m_checkBoxAll->isChecked());
    if (m_services.alarmHub) {
        if (EventLinkVideo* popup = m_services.alarmHub->GetEventLinkVideo())
            connect(popup, &EventLinkVideo::SignalRemoteIgnore, this, &ACSMainControl::OnRemoteIgnore,
                    Qt::QueuedConnection);
    }
}

bool ACSMainControl::IsEventClassShown(int iClass) const
{
    if (m_checkBoxAll->isChecked())
        return true;
    switch (iClass) {
    case 0:
        return m_checkBoxAlarm->isChecked();
    case 1:
        return m_checkBoxAbnormal->isChecked();
    case 2:
        return m_checkBoxNormal->isChecked();
    default:
        return false;
    }
}

bool ACSMainControl::ListEvent(EventListInfo_t& info)
{
    SetDoorCommandOrigin(2);
    if (IsStopMonitor(info.iUniqueID))
        return false;
    info.iSerialNo = ++m_iEventSerial;
    AddEventRow(info);
    return true;
}

void ACSMainControl::OnLoadDoorEventInfo(EventListInfo_t info)
{
    if (!m_intake)
        return;
    if (ListEvent(info))
        m_intake->StoreEntry(info);
}

void ACSMainControl::OnIntakeEventInfo(EventListInfo_t info)
{
    if (!m_intake)
        return;
    ListEvent(info);
}

void ACSMainControl::AddEventRow(const EventListInfo_t& info)
{
    if (int(m_vecEventList.size()) >= kEventListLimit) {
        // The dropped event's own row goes, wherever the filters have put it; an event without a row
        // (filtered out or listed while locked) takes no other event's row with it.
        const int dropped = m_vecEventList.front().iSerialNo;
        m_vecEventList.erase(m_vecEventList.begin());
        for (int row = m_pEventModel->rowCount() - 1; row >= 0; --row) {
            if (m_pEventModel->index(row, 0).data(kRoleSerialNo).toInt() == dropped) {
                m_pEventModel->removeRow(row);
                break;
            }
        }
    }
    m_vecEventList.push_back(info);
    if (!IsEventClassShown(info.iClass) || m_bLock)
        return;

    const QColor colour = ClassColour(info.iClass);
    QList<QStandardItem*> items;
    for (const QString& text : {info.strEventTime, info.strSourceName, info.strEventText}) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(colour);
        items << item;
    }
    auto* button = new QStandardItem();
    button->setEditable(false);
    const QPixmap strip(QStringLiteral("./Skin/theme1/ACS/link_record.png"));
    LXGUI::LXPixmapStateMap states;
    if (info.bHasRecord) {
        for (int key = 0; key < 4; ++key)
            states.insert(key, strip.copy(18 * key, 0, 18, 18));
        button->setData(tr("Alarm Record"), LXGUI::struTreeViewData::PixmapTipRole0);
    } else {
        const QPixmap disabled = strip.copy(54, 0, 18, 18);
        for (int key = 0; key < 4; ++key)
            states.insert(key, disabled);
        button->setData(true, LXGUI::struTreeViewData::PixmapDisabledRole0);
    }
    button->setData(QVariant::fromValue(states), LXGUI::struTreeViewData::PixmapRole0);
    items << button;

    QStandardItem* first = items.front();
    first->setData(info.bPersonEvent, kRolePersonEvent);
    first->setData(qlonglong(info.iUniqueID), kRoleDeviceID);
    first->setData(m_services.personStore ? m_services.personStore->GetShowCardNumber(info.strCardNo) : info.strCardNo,
                   kRoleShownCard);
    first->setData(info.iSerialNo, kRoleSerialNo);
    first->setData(QString::fromUtf8(info.szPicPath), kRolePicture);
    first->setData(qlonglong(info.iPersonCode), kRolePersonCode);
    first->setData(info.strPersonNumber, kRolePersonNumber);
    first->setData(info.strPersonName, kRolePersonName);
    m_pEventModel->insertRow(0, items);

    m_tableEventInfoList->scrollToTop();
    const QModelIndex top = m_pEventModel->index(0, 0);
    m_tableEventInfoList->setCurrentIndex(top);
    OnTableItemClick(top);
}

void ACSMainControl::OnRefreshDoorEventInfo()
{
    m_vecFilterBuffer = m_vecEventList;
    m_vecEventList.clear();
    m_pEventModel->removeRows(0, m_pEventModel->rowCount());
    for (const EventListInfo_t& info : m_vecFilterBuffer) {
        if (IsEventClassShown(info.iClass))
            AddEventRow(info);
    }
    m_vecEventList = m_vecFilterBuffer;
}

void ACSMainControl::OnStateChanged(int state)
{
    QObject* box = sender();
    const bool checked = state == Qt::Checked;
    if (box == m_checkBoxAll) {
        for (LXGUI::LXCheckBox* classBox : {m_checkBoxAlarm, m_checkBoxAbnormal, m_checkBoxNormal})
            classBox->setChecked(checked);
    } else if (box == m_checkBoxAlarm || box == m_checkBoxAbnormal || box == m_checkBoxNormal) {
        if (!checked) {
            // "All" goes off alone: its own slot would take the other class boxes with it.
            disconnect(m_checkBoxAll, &QCheckBox::stateChanged, this, &ACSMainControl::OnStateChanged);
            m_checkBoxAll->setChecked(false);
            connect(m_checkBoxAll, &QCheckBox::stateChanged, this, &ACSMainControl::OnStateChanged);
        } else if (m_checkBoxAlarm->isChecked() && m_checkBoxAbnormal->isChecked() && m_checkBoxNormal->isChecked()) {
            m_checkBoxAll->setChecked(true);
        }
    }
    emit SignalRefreshDoorEventInfo();
}

void ACSMainControl::OnClearAllEventInfo()
{
    m_iEventSerial = 0;
    m_vecEventList.clear();
    m_pEventModel->removeRows(0, m_pEventModel->rowCount());
    ClearDetailTexts();
    ShowDetailPictures(QString::fromLatin1(kDefaultPhoto), QString::fromLatin1(kDefaultEventPicture));
}

void ACSMainControl::SetLockPixmaps(const QString& file)
{
    const QPixmap strip(file);
    m_btnLockInfo->SetPixmaps(strip.copy(0, 0, 18, 18), strip.copy(18, 0, 18, 18), strip.copy(36, 0, 18, 18),
                              strip.copy(54, 0, 18, 18), QPixmap());
}

void ACSMainControl::OnLockEventInfo()
{
    m_bLock = !m_bLock;
    m_btnLockInfo->setToolTip(m_bLock ? tr("Unlock") : tr("Lock"));
    SetLockPixmaps(m_bLock ? QStringLiteral("./Skin/theme1/ACS/lock.png")
                           : QStringLiteral("./Skin/theme1/ACS/unlock.png"));
}

void ACSMainControl::OnShowEventList()
{
    const bool show = m_btnShow->toolTip() == tr("Show");
    m_btnShow->setToolTip(show ? tr("Hide") : tr("Show"));
    m_wgtEventList->setVisible(show);
    const QPixmap strip(show ? QStringLiteral("./Skin/theme1/ACS/arrow_rightClick.png")
                             : QStringLiteral("./Skin/theme1/ACS/arrow_rightRise.png"));
    m_btnShow->SetPixmaps(strip.copy(0, 0, 8, 8), strip.copy(8, 0, 8, 8), strip.copy(16, 0, 8, 8),
                          strip.copy(24, 0, 8, 8), QPixmap());
}

void ACSMainControl::OnTableItemClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QModelIndex first = index.sibling(index.row(), 0);
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    if (first.data(kRolePersonEvent).toBool()) {
        // The person the event named when it was taken, whoever holds its card or its code by now.
        const RecordPerson shown = EventPersonDetails(persons).OfKept(first.data(kRolePersonCode).toLongLong(),
                                                                      first.data(kRolePersonNumber).toString(),
                                                                      first.data(kRolePersonName).toString());
        MeridModel::_PERSON person;
        const bool found = shown.today && persons && persons->GetPersonByID(shown.code, person);
        ClearDetailTexts();
        m_picFaceIcon->show();
        m_picDeviceEventIcon->show();
        m_lblID->setText(tr("ID:"));
        m_lblName->setText(tr("Name:"));
        m_lblDepartment->setText(tr("Department:"));
        m_lblTel->setText(tr("Tel:"));
        m_lblNameText->setText(shown.name);
        m_lblIDText->setText(shown.number);

        QString photo = QString::fromLatin1(kDefaultPhoto);
        if (found) {
            m_lblDepartmentText->setText(persons->ChangeDepStuToString(persons->GetDepartmentByDepID(person.departmentId)));
            ElideLabelText(m_lblDepartmentText);
            m_lblTelText->setText(person.phone);
            if (!person.photoFile.isEmpty())
                photo = ACSPersonPicFolder() + EventPersonDetails::PhotoFileOf(person.photoFile);
        }
        QString picture = first.data(kRolePicture).toString();
        if (picture.isEmpty())
            picture = QString::fromLatin1(kDefaultEventPicture);
        ShowDetailPictures(photo, picture);
        return;
    }

    m_picFaceIcon->hide();
    m_picDeviceEventIcon->hide();
    m_lblID->setText(tr("IP:"));
    m_lblName->setText(tr("Device Type:"));
    m_lblDepartment->setText(tr("Model:"));
    m_lblTel->setText(tr("State:"));
    const int64_t deviceId = first.data(kRoleDeviceID).toLongLong();
    MeridLogic::TabDevice_t device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, device) != 0) {
        ClearDetailTexts();
        return;
    }
    m_lblIDText->setText(QString::fromStdString(device.m_address));
    m_lblNameText->setText(tr("ACS"));
    if (MeridLogic::IDevice* object = m_services.deviceManager->GetDevice(deviceId)) {
        m_lblDepartmentText->setText(QString::fromStdString(object->GetDeviceTypeName()));
        ElideLabelText(m_lblDepartmentText);
        m_lblTelText->setText(object->IsOnline() ? tr("Online") : tr("Offline"));
        object->Release();
    } else {
        m_lblDepartmentText->clear();
        m_lblDepartmentText->setToolTip(QString());
        m_lblTelText->clear();
    }
}

void ACSMainControl::ClearDetailTexts()
{
    m_lblIDText->clear();
    m_lblNameText->clear();
    m_lblDepartmentText->clear();
    m_lblTelText->clear();
    ElideLabelText(m_lblDepartmentText);
}

void ACSMainControl::ElideLabelText(QLabel* label)
{
    // The full text stays reachable as the tip when the label shows it cut.
    const QString text = label->text();
    label->setToolTip(text);
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(text) >= label->width())
        label->setText(metrics.elidedText(text, Qt::ElideRight, label->width()));
}

void ACSMainControl::ShowDetailPictures(const QString& photoPath, const QString& eventPicturePath)
{
    if (photoPath.isEmpty())
        return;
    ShowStretchedPicture(m_picFaceIcon, photoPath);
    ShowStretchedPicture(m_picDeviceEventIcon, eventPicturePath);
}

void ACSMainControl::OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role)
{
    if (role == LXGUI::struTreeViewData::PixmapRole0)
        OnLinkAlarmRecord(index.row());
}

void ACSMainControl::OnLinkAlarmRecord(int iRow)
{
    if (iRow < 0 || iRow >= m_pEventModel->rowCount())
        return;
    const QModelIndex first = m_pEventModel->index(iRow, 0);
    const int serial = first.data(kRoleSerialNo).toInt();
    const auto found = std::find_if(m_vecEventList.begin(), m_vecEventList.end(),
                                    [serial](const EventListInfo_t& info) { return info.iSerialNo == serial; });
    if (found == m_vecEventList.end() || !found->bHasRecord || !m_pRecordAccess)
        return;
    const EventListInfo_t info = *found;
    const QDateTime received = QDateTime::fromString(info.strRecvTime, QLatin1String(kEventTimeFormat));
    std::vector<Nexa::AlarmRecordInfo> records;
    m_pRecordAccess->QueryAlarmRecord(uint32_t(received.toSecsSinceEpoch()), info.iEventType,
                                      info.szSourceID.constData(), &records);
    if (records.empty())
        return;

    LXGUI::LXMenu menu(this);
    for (size_t index = 0; index < records.size(); ++index) {
        const Nexa::AlarmRecordInfo& record = records[index];
        QAction* action = menu.addAction(QStringLiteral("%1-%2").arg(
            ZeroTerminated(record.szTitle1, sizeof record.szTitle1),
            ZeroTerminated(record.szTitle2, sizeof record.szTitle2)));
        action->setData(int(index));
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    const Nexa::AlarmRecordInfo& record = records[size_t(chosen->data().toInt())];
    QString path = ZeroTerminated(record.szDirectory, sizeof record.szDirectory) + QLatin1Char('/')
                   + ZeroTerminated(record.szFileName, sizeof record.szFileName);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Folders kept with their trailing separator would give a doubled one.
    path = QDir::cleanPath(path);
    if (!QFileInfo::exists(path))
        return;

    QString doorText = info.strSourceName;
    if (info.iEventType == kEventChassisIntruded) {
        MeridLogic::TabDevice_t device;
        doorText = m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(info.iUniqueID, device) == 0
                       ? QString::fromStdString(device.m_name)
                       : QString();
    }
    if (!m_pAlarmPlayer)
        m_pAlarmPlayer = new QAlarmEventPlayer(nullptr);
    m_pAlarmPlayer->SetAlarmInfo(ZeroTerminated(record.szChannelId, sizeof record.szChannelId), path, received,
                                 info.strSourceName);
    auto* panel = new EventPersonInfo(m_services.deviceManager, m_services.personStore, this);
    panel->SetEventInfo(FillEventPersonInfo(info.iUniqueID, info.iEventType, doorText, info.strEventTime,
                                            info.strCardNo,
                                            EventPersonDetails(m_services.personStore)
                                                .OfKept(info.iPersonCode, info.strPersonNumber, info.strPersonName)));
    m_pAlarmPlayer->AdjustDialogSize(panel);
    if (m_pAlarmPlayer->isHidden()) {
        m_pAlarmPlayer->show();
        m_pAlarmPlayer->ShowCurrentTab();
    } else if (m_pAlarmPlayer->isMinimized()) {
        WindowOrder::Instance()->Restore(m_pAlarmPlayer);
    } else {
        WindowOrder::Instance()->BringForward(m_pAlarmPlayer);
    }
}

EventPersonData_t ACSMainControl::FillEventPersonInfo(int64_t iDeviceID, int iEventType, const QString& strDoorText,
                                                      const QString& strTimeText, const QString& strCardNo,
                                                      const RecordPerson& person) const
{
    EventPersonData_t data;
    data.iDeviceID = iDeviceID;
    data.iEventType = iEventType;
    data.strDoorName = strDoorText;
    data.strTime = strTimeText;
    data.dtArrival = QDateTime::currentDateTime();
    data.strCardNo = strCardNo;
    EventPersonDetails(m_services.personStore).Fill(person, &data);
    return data;
}

void ACSMainControl::OnRemoteIgnore(QString strDoorName, QString strEventTime)
{
    const QString ignoreText = tr("Ignore Remote Verification");
    for (auto it = m_vecEventList.rbegin(); it != m_vecEventList.rend(); ++it) {
        if (!it->strEventText.contains(ignoreText) || it->strSourceName.trimmed() != strDoorName ||
            it->strEventTime != strEventTime)
            continue;
        const QString request = strDoorName + QLatin1Char('\n') + strEventTime;
        if (m_failedRequests.contains(request))
            return;
        m_failedRequests.insert(request);
        EventListInfo_t failed = *it;
        failed.strEventTime = QDateTime::fromString(failed.strEventTime, QLatin1String(kEventTimeFormat))
                                  .addSecs(15)
                                  .toString(QLatin1String(kEventTimeFormat));
        failed.bHasPicture = false;
        failed.bHasRecord = false;
        failed.iClass = 1;
        failed.iEventType = kEventRemoteIgnored;
        failed.strEventText = tr("Remote verification failed, console not authorized");
        emit SignalLoadDoorEventInfo(failed);
        return;
    }
}
