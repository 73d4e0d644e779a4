// What a row's linked-record button does: the local alarm recordings made for the record are offered in a
// menu and the chosen one plays in the alarm player with the person panel beside it; without a recording
// (or with its file gone) the operator may watch the linked channel live instead. Also the person panel's
// record of a played access record.
#include <cstring>
#include <vector>

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QStandardItemModel>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/eventpersondata.h"
#include "ACS/ACSLogManager/eventpersondetails.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "RealPlayCtrl/qminirealdlg.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "View/Common/windoworder.h"

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kChannelBufferSize = 40;
constexpr int kEventChassisIntruded = 22;
// A record of this event has nothing live to offer when no recording was made.
constexpr int kEventNoLiveOffer = 5;
constexpr int kCardShownInDecimal = 1;

QString ZeroTerminated(const char* text, size_t size)
{
    return QString::fromUtf8(text, int(strnlen(text, size)));
}

} // namespace

void ACSLogManagerWidget::OnClickListRecordBtn()
{
    const int row = RowOfButton(sender());
    if (row >= 0)
        PlayLinkedRecord(row);
}

void ACSLogManagerWidget::PlayLinkedRecord(int row)
{
    const QModelIndex first = m_pModel->index(row, ColTime);
    const QString recordTimeText = first.data().toString();
    const QDateTime alarmTime =
        QDateTime::fromString(first.data(Qt::UserRole + 1).toString(), QLatin1String(kTimeFormat));
    const QDateTime recordTime = QDateTime::fromString(recordTimeText, QLatin1String(kTimeFormat));
    const int eventCode = m_pModel->index(row, ColEvent).data(Qt::UserRole).toInt();
    const qint64 controller = first.data(Qt::UserRole).toLongLong();

    MeridLogic::TabDevice_t device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(controller, device) != 0) {
        ShowNotice(tr("The controller doesn't exists."));
        return;
    }
    const int doorNo = m_pModel->index(row, ColNum).data(Qt::UserRole).toInt();
    std::string linkedChannel;
    if (m_services.accessControl)
        m_services.accessControl->GetEventLinkChannel(controller, doorNo, recordTimeText.toStdString(), eventCode,
                                                      linkedChannel);
    char channelBuffer[kChannelBufferSize] = {};
    QStringToAnsiBuffer(QString::fromStdString(linkedChannel), channelBuffer, sizeof channelBuffer);

    std::vector<Nexa::AlarmRecordInfo> recordings;
    if (m_services.recordAccess)
        m_services.recordAccess->QueryAlarmRecord(uint32_t(alarmTime.toSecsSinceEpoch()), eventCode, channelBuffer,
                                                  &recordings);
    if (recordings.empty()) {
        if (eventCode == kEventNoLiveOffer) {
            ShowNotice(tr("The link record info is empty!"));
            return;
        }
        if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                 tr("The link record info is empty, therefore will open source "
                                                    "channel real!"),
                                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
            LXGUI::LXMessageBox::Ok)
            OpenMiniReal(channelBuffer);
        return;
    }

    LXGUI::LXMenu menu;
    for (size_t index = 0; index < recordings.size(); ++index) {
        const Nexa::AlarmRecordInfo& entry = recordings[index];
        QAction* action = menu.addAction(QStringLiteral("%1-%2").arg(ZeroTerminated(entry.szTitle1, sizeof entry.szTitle1),
                                                                     ZeroTerminated(entry.szTitle2, sizeof entry.szTitle2)));
        action->setData(int(index));
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    const Nexa::AlarmRecordInfo& entry = recordings[size_t(chosen->data().toInt())];
    const QString recordedChannel = ZeroTerminated(entry.szChannelId, sizeof entry.szChannelId);
    QString path = ZeroTerminated(entry.szDirectory, sizeof entry.szDirectory) + QLatin1Char('/') +
                   ZeroTerminated(entry.szFileName, sizeof entry.szFileName);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    if (!QFileInfo(path).isFile()) {
        qint64 recordedDevice = -1;
        int recordedNumber = -1;
        const QByteArray channelId = recordedChannel.toUtf8();
        if (ParseChannelIdString(channelId.constData(), &recordedDevice, &recordedNumber) != 0 || recordedDevice < 0 ||
            recordedNumber < 0)
            return;
        if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                 tr("The record file is not exists, therefore will open link "
                                                    "channel real!"),
                                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
            LXGUI::LXMessageBox::Ok)
            OpenMiniReal(channelId.constData());
        return;
    }

    // One player serves every played record; it stays where the operator left it.
    if (!m_pLinkRecordPlayer)
        m_pLinkRecordPlayer = new QAlarmEventPlayer(nullptr);
    else if (m_pLinkRecordPlayer->isMinimized())
        WindowOrder::Instance()->Restore(m_pLinkRecordPlayer);
    else if (m_pLinkRecordPlayer->isVisible())
        WindowOrder::Instance()->BringForward(m_pLinkRecordPlayer);
    const QString controllerName = QString::fromStdString(device.m_name);
    m_pLinkRecordPlayer->SetAlarmInfo(recordedChannel, path, recordTime, controllerName);
    m_pLinkRecordPlayer->show();
    m_pLinkRecordPlayer->ShowCurrentTab();

    QString card = m_pModel->index(row, ColCardNo).data().toString();
    if (m_services.personStore && m_services.personStore->GetCardShowType() == kCardShownInDecimal)
        card = m_services.personStore->GetActualCardNumber(card);
    const QString doorName = m_pModel->index(row, ColDoor).data().toString();
    // The controller may have gone while the menu was open.
    if (m_services.deviceManager->GetDeviceInfo(controller, device) != 0)
        return;
    const QString location = eventCode == kEventChassisIntruded
                                 ? QString::fromStdString(device.m_name)
                                 : QString::fromStdString(device.m_name) + QLatin1Char('/') + doorName;
    auto* panel = new EventPersonInfo(m_services.deviceManager, m_services.personStore, this);
    EventPersonData_t info;
    // The person the record was stored with, as its row shows it; the card may have changed hands since.
    RecordPerson person;
    person.code = m_pModel->index(row, ColName).data(Qt::UserRole).toLongLong();
    person.number = m_pModel->index(row, ColNum).data().toString();
    person.name = m_pModel->index(row, ColName).data().toString();
    person.today = m_pModel->index(row, ColNum).data(Qt::UserRole + 1).toBool();
    FillEventPersonInfo(controller, eventCode, location, recordTimeText, card, person, info);
    panel->SetEventInfo(info);
    m_pLinkRecordPlayer->AdjustDialogSize(panel);
}

void ACSLogManagerWidget::OpenMiniReal(const char* channelId)
{
    QMiniRealDlg dialog(this);
    dialog.OpenChannel(channelId);
    dialog.exec();
}

void ACSLogManagerWidget::FillEventPersonInfo(qint64 iDeviceID, int iEventType, const QString& strLocation,
                                              const QString& strTime, const QString& strCardNo,
                                              const RecordPerson& person, EventPersonData_t& info) const
{
    info.iDeviceID = iDeviceID;
    info.strDoorName = strLocation;
    info.strTime = strTime;
    info.dtArrival = QDateTime::currentDateTime();
    info.strCardNo = strCardNo;
    info.iEventType = iEventType;
    EventPersonDetails(m_services.personStore).Fill(person, &info);
}
