/*
 * Downloads to the workstation what devices recorded around linked alarms. An alarm adds one item
 * per usable link to m_openItems, its disappearance sets the end and moves the item to
 * m_readyItems, and a timer starts the download and moves it to m_downloadingItems once the
 * recording has settled. An item leaves the last list when the download component reports its end.
 * Hub events and download reports arrive through queued signals, so that the lists are changed in
 * this object's thread.
 */
#include "AlarmCtrl/AlarmLinks/alarmlinkremoterecord.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "System/qsystem.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
const int kTimerPeriodMs = 1000;
// Added on both sides of the alarm: one lasting from 10:00:00 to 10:00:20 is fetched as 09:59:55
// to 10:00:25.
const int kMarginSeconds = 5;
// The device has finished writing a record this long after its end.
const int kSettledSeconds = 9;
// StartDownloadRecord: the file name is in use this second.
const int kNameTaken = 1;

// The range excludes both its limits: 301 and 1499 give 5, while 300 and 1500 fall through to 1.
int RecordTypeOf(int alarmType)
{
    if (alarmType == 3)
        return 2;
    if (alarmType > 300 && alarmType < 1500)
        return 5;
    return 1;
}
} // namespace

AlarmLinkRemoteRecord::AlarmLinkRemoteRecord(QObject* parent)
    : QObject(parent)
{
    // A queued signal stores a copy of its arguments until the slot runs, for which Qt must know
    // the type at run time.
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &AlarmLinkRemoteRecord::OnDealWithDownloadRecordTimer);
    timer->start(kTimerPeriodMs);
    connect(this, &AlarmLinkRemoteRecord::SignalEventOccur, this, &AlarmLinkRemoteRecord::OnDealWithEventOccur,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkRemoteRecord::SignalEventDisappear, this,
            &AlarmLinkRemoteRecord::OnDealWithEventDisappear, Qt::QueuedConnection);
    connect(this, &AlarmLinkRemoteRecord::SignalDownloadEnded, this, &AlarmLinkRemoteRecord::OnDownloadEnded,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkRemoteRecord::SignalDownloadRenumbered, this,
            &AlarmLinkRemoteRecord::OnDownloadRenumbered, Qt::QueuedConnection);
}

AlarmLinkRemoteRecord::~AlarmLinkRemoteRecord()
{
    if (m_hub)
        m_hub->RemoveListener(this);
    if (m_downloadListened)
        m_downloadListened->RemoveListener(this);
    m_hub.reset();
    m_schemes.reset();
}

// The checks come before the first registration, so a return of -1 leaves nothing for the
// destructor to take back.
int AlarmLinkRemoteRecord::Init(const QSharedPointer<AlarmEventManager>& hub,
                                const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    Nexa::IDownloadComponent* downloads = TalClientApp().m_pDownloadComponent;
    if (!hub || !schemes || !downloads)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    hub->AddListener(this);
    m_downloadListened = downloads;
    downloads->AddListener(this, 0);
    return 0;
}

// The hub calls these once per occurrence and once per disappearance; the intake runs queued, after the
// hub's delivery, as the other linkage actions' intakes do.
int AlarmLinkRemoteRecord::OnEventOccur(const AlarmEvent_t& event)
{
    emit SignalEventOccur(event);
    return 0;
}

int AlarmLinkRemoteRecord::OnEventDisappear(const AlarmEvent_t& event)
{
    emit SignalEventDisappear(event);
    return 0;
}

int AlarmLinkRemoteRecord::OnDownloadResult(int result, int command, int downloadId,
                                            Nexa::IDownloadListener* listener)
{
    qDebug().noquote() << QStringLiteral("OnDownloadResult: result = %1 nCmd = %2 downloadid = %3 isThis = %4")
                              .arg(result)
                              .arg(command)
                              .arg(downloadId)
                              .arg(IsThis(listener) ? 1 : 0);
    // A result of 0 leaves the item in the list; its end is then reported by OnDownloadProgress or
    // OnCancelDownload.
    if (result != 0 && IsThis(listener))
        emit SignalDownloadEnded(downloadId);
    return 0;
}

int AlarmLinkRemoteRecord::OnDownloadProgress(int percent, int64_t, int downloadId,
                                              Nexa::IDownloadListener* listener)
{
    // A negative share: the file is complete.
    if (percent < 0 && IsThis(listener))
        emit SignalDownloadEnded(downloadId);
    return 0;
}

int AlarmLinkRemoteRecord::OnCancelDownload(int progress, int64_t sizeKb, int downloadId,
                                            Nexa::IDownloadListener* listener)
{
    qDebug().noquote() << QStringLiteral("OnCancelDownload: progress = %1 currentsize = %2 downloadid = %3 isThis = %4")
                              .arg(progress)
                              .arg(sizeKb)
                              .arg(downloadId)
                              .arg(IsThis(listener) ? 1 : 0);
    if (IsThis(listener))
        emit SignalDownloadEnded(downloadId);
    return 0;
}

// The new number is passed on by a queued signal like the end reports, so a renumbering emitted
// before an end on the same thread is also handled before it.
int AlarmLinkRemoteRecord::OnReDownLoadResult(int oldDownloadId, int newDownloadId,
                                              Nexa::IDownloadListener* listener)
{
    qDebug().noquote() << QStringLiteral("OnReDownLoadResult: nOldDownLoadID = %1 nCurDownLoadid = %2 isThis = %3")
                              .arg(oldDownloadId)
                              .arg(newDownloadId)
                              .arg(IsThis(listener) ? 1 : 0);
    if (IsThis(listener))
        emit SignalDownloadRenumbered(oldDownloadId, newDownloadId);
    return 0;
}

void AlarmLinkRemoteRecord::OnDealWithEventOccur(AlarmEvent_t event)
{
    if (!m_hub || !m_schemes || !TalClientApp().m_pDeviceManager)
        return;
    LinkVideoInfo_t info;
    if (m_schemes->GetLinkVideoInfo(event.key, &info) != 0)
        return;
    qDebug().noquote() << QStringLiteral("Occur:") << event.key.strEventSource << event.key.AlarmType;
    for (auto it = info.mapLinkVideo.constBegin(); it != info.mapLinkVideo.constEnd(); ++it) {
        const LinkVideoChannel_t& link = it.value();
        // Only stream types 1 to 3 are fetched. Time merely has to be above 0 here; the length of
        // the download comes from the alarm's start and disappearance.
        if (!link.bRecord || link.Time <= 0 || link.StreamType < 1 || link.StreamType > 3)
            continue;
        RemoteRecordItem_t item;
        item.alarm = event;
        item.strChannelID = link.strLinkDevID;
        item.nStreamType = link.StreamType;
        item.nRecordType = RecordTypeOf(event.key.AlarmType);
        item.dtStart = event.dtAlarmTime.addSecs(-kMarginSeconds);
        m_openItems.append(item);
    }
}

// An alarm with several linked channels has several open items under one key, so the loop goes on
// after a match and closes them all. A disappearance with no open item changes nothing.
void AlarmLinkRemoteRecord::OnDealWithEventDisappear(AlarmEvent_t event)
{
    qDebug().noquote() << QStringLiteral("Disappear:") << event.key.strEventSource << event.key.AlarmType;
    for (int i = 0; i < m_openItems.size();) {
        if (!(m_openItems.at(i).alarm.key == event.key)) {
            ++i;
            continue;
        }
        RemoteRecordItem_t item = m_openItems.takeAt(i);
        // A disappearance stamped before the start (clock skew) closes the span at its start.
        item.dtEnd = event.dtAlarmTime.isValid() && event.dtAlarmTime > item.dtStart ? event.dtAlarmTime
                                                                                      : item.dtStart;
        qDebug().noquote() << item.dtStart << event.dtAlarmTime << item.dtEnd;
        // The margin is added after the skew check, so a span is never empty. For an alarm at
        // 10:00:00 the start is 09:59:55; if its disappearance is stamped 09:59:50, the end
        // becomes 09:59:55 and, with the margin, 10:00:00.
        item.dtEnd = item.dtEnd.addSecs(kMarginSeconds);
        qDebug().noquote() << item.dtStart << event.dtAlarmTime << item.dtEnd;
        m_readyItems.append(item);
    }
}

void AlarmLinkRemoteRecord::OnDealWithDownloadRecordTimer()
{
    const QDateTime now = Now();
    // Items beyond the download limit stay in the list and are looked at again at the next tick.
    for (int i = 0; i < m_readyItems.size() && m_downloadingItems.size() < MaxDownloads;) {
        // The comparison is strict and in whole seconds: an item ending at 10:00:25 is started
        // from 10:00:35 on.
        if (m_readyItems.at(i).dtEnd.secsTo(now) > kSettledSeconds) {
            // Only a taken name keeps the item for another try, by which time the stamp in the
            // name has moved on. After any other result, -1 included, the item is dropped.
            if (StartDownloadRecord(m_readyItems.at(i)) == kNameTaken) {
                ++i;
                continue;
            }
            m_readyItems.removeAt(i);
            continue;
        }
        ++i;
    }
}

int AlarmLinkRemoteRecord::StartDownloadRecord(RemoteRecordItem_t item)
{
    QTalClientApp& app = TalClientApp();
    Nexa::IDownloadComponent* downloads = app.m_pDownloadComponent;
    if (!downloads)
        return -1;
    const QStringList fields = item.strChannelID.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return -1;
    // For the channel 12$1$0$3 the text is 12$1$0$3#12#3. It serves as the key that tells
    // StartDownload what to fetch.
    const QString text = item.strChannelID + QStringLiteral("#%1#%2").arg(fields[0], fields[3]);
    qDebug().noquote() << QStringLiteral("DownloadRecord:") << text;

    const qint64 deviceId = fields[0].toLongLong();
    MeridLogic::IDevice* device = app.m_pDeviceManager ? app.m_pDeviceManager->GetDevice(deviceId) : nullptr;
    if (!device)
        return -1;
    MeridLogic::IChannel* channel = device->GetChannel(1, fields[3].toInt());
    if (!channel) {
        device->Release();
        return -1;
    }
    // The names are copied and both references released at this point, so the returns further down
    // have nothing to clean up.
    const std::string deviceName = device->GetName();
    const std::string channelName = channel->GetName();
    channel->Release();
    device->Release();

    // The folder the local alarm recording of the channel uses that day.
    const QDateTime now = Now();
    QString recordPath = QSystem::GetInstance()->m_SystemConfig.RecordPath;
    recordPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The empty path is tested by itself because QDir takes it for the working directory, which
    // exists. The configured folder must already be there; only folders below it are created.
    if (recordPath.isEmpty() || !QDir(recordPath).exists())
        return -1;
    const QString folder = QRealMonitorDlg::LocalRecordFolder(recordPath, deviceName, channelName, now.date(), deviceId);
    if (!QDir().mkpath(folder))
        return -1;
    // The stamp, like the day of the folder, is the moment the download starts and not the time of
    // the alarm.
    const QString fileName = QStringLiteral("%1_%2_assist_%3_remote.vrx")
                                 .arg(QRealMonitorDlg::LocalRecordName(deviceName),
                                      QRealMonitorDlg::LocalRecordName(channelName),
                                      now.toString(QStringLiteral("yyyyMMddhhmmss")));
    // Two links of one channel (main and assist stream) become due together and would share the name; the
    // second waits for a name of its own rather than write into the first one's file.
    const QString filePath = folder + fileName;
    if (QFileInfo::exists(filePath))
        return kNameTaken;
    // A download that has just started may not have created its file yet, so the paths of the
    // running ones are compared as well.
    for (const RemoteRecordItem_t& running : m_downloadingItems) {
        if (running.strPath == filePath)
            return kNameTaken;
    }
    // The byte arrays are named variables so that the pointers taken from them stay valid during
    // the call. The size passed is the number of UTF-8 bytes, which can exceed the number of
    // characters.
    const QByteArray path = filePath.toUtf8();
    const QByteArray key = text.toUtf8();
    const int downloadId =
        downloads->StartDownload(key.constData(), item.nRecordType, item.dtStart.toSecsSinceEpoch(),
                                 item.dtEnd.toSecsSinceEpoch(), path.constData(), path.size(), this, 0, "");
    // A download counts against the limit until its end is reported.
    if (downloadId >= 0) {
        item.nDownloadId = downloadId;
        item.strPath = filePath;
        // An end reported while StartDownload is still running is queued, so it is handled after
        // the item was listed and finds it.
        m_downloadingItems.append(item);
    }
    // A refused start, with a negative ID, also returns 0, so the caller drops the item and does
    // not try again.
    return 0;
}

// One download may be reported as ended more than once, for example by a failed result and a
// cancel. The first report frees the place, and later ones find no item.
void AlarmLinkRemoteRecord::OnDownloadEnded(int downloadId)
{
    for (int i = 0; i < m_downloadingItems.size(); ++i) {
        if (m_downloadingItems.at(i).nDownloadId == downloadId) {
            m_downloadingItems.removeAt(i);
            return;
        }
    }
}

// Without the new number the end report would match no item, and the download would go on counting
// against the limit.
void AlarmLinkRemoteRecord::OnDownloadRenumbered(int oldDownloadId, int newDownloadId)
{
    for (RemoteRecordItem_t& item : m_downloadingItems) {
        if (item.nDownloadId == oldDownloadId) {
            item.nDownloadId = newDownloadId;
            return;
        }
    }
}
