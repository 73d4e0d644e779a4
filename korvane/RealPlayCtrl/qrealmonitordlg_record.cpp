// The live-view page's own stream sessions for local recording, and the notifications of the real-stream,
// record-access and device-logic components, which arrive on those components' threads.
//
// Locking: the component threads hold their own report locks while they call the page and then take the
// record lock, so the GUI thread takes the record lock only around reads and writes of the table (and the
// request of a record session, which waits for nothing those threads hold) and never while it closes a
// session or stops a record: a close waits for the session's thread, which may be waiting for the lock.

#include "RealPlayCtrl/qrealmonitordlg.h"

#include <mutex>

#include <QDate>
#include <QMetaObject>
#include <QTimer>

#include "PlayBackCtrl/LocalRecordAndPicture/localrecordroot.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"

namespace {

using RecordLock = std::lock_guard<wkl::DMutex>;

const int kLogStartRecord = 5;
const int kLogStopRecord = 6;
const int kMaxRecordFolderLength = 250;
const int kMaxNameBytes = 99;

// A device or channel name as a folder-name part: at most 99 bytes (never a split character) and none of
// the characters a file name cannot hold.
QString FolderNamePart(const std::string& name)
{
    const QString full = QString::fromUtf8(name.c_str());
    QString cut;
    int bytes = 0;
    for (int i = 0; i < full.size(); ++i) {
        const int length = full.at(i).isHighSurrogate() && i + 1 < full.size() ? 2 : 1;
        const int size = full.mid(i, length).toUtf8().size();
        if (bytes + size > kMaxNameBytes)
            break;
        bytes += size;
        cut += full.mid(i, length);
        i += length - 1;
    }
    static const QString forbidden = QStringLiteral("/:*?\"\\<>|");
    for (QChar& c : cut) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    return cut;
}

int FindEntry(const LocalRecordEntry* entries, int count, long session, int handle)
{
    for (int wnd = 0; wnd < count; ++wnd) {
        if (session >= 0 && entries[wnd].nSession == session)
            return wnd;
        if (handle > 0 && entries[wnd].nRecordHandle == handle)
            return wnd;
    }
    return -1;
}

} // namespace

QString QRealMonitorDlg::LocalRecordFolder(const QString& recordPath, const std::string& deviceName,
                                           const std::string& channelName, const QDate& date, qint64 deviceId)
{
    const QString root = LocalRecordRoot(recordPath);
    return QStringLiteral("%1/%2_%3_%4@%5/")
        .arg(root, FolderNamePart(deviceName), FolderNamePart(channelName),
             date.toString(QStringLiteral("yyyyMMdd")), QString::number(deviceId));
}

QString QRealMonitorDlg::LocalRecordName(const std::string& name)
{
    return FolderNamePart(name);
}

int QRealMonitorDlg::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // A refused deletion leaves the device and its windows as they are.
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceDeleted && event->m_result == 0)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

int QRealMonitorDlg::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceStatusChanged(state->m_deviceId, state->m_online);
    }
    return 0;
}

int QRealMonitorDlg::OnGetStreamResult(int /*result*/, long /*session*/, void* /*state*/) { return 0; }

int QRealMonitorDlg::OnCloseStreamResult(int /*result*/, long /*session*/, void* state)
{
    // Every listener of the stream component hears every session end, the pop-ups' too: only the page's own
    // requests (its local records, its windows') refresh the PTZ area, which would close the pad the
    // operator is typing in. The callback state names the requester; the record entry is gone by now.
    const QRealPlayFunction* windows = m_playCtrl != nullptr ? m_playCtrl->GetRealPlayFunction() : nullptr;
    if (state == this || (windows != nullptr && state == windows))
        emit SignalUpdatePTZArea();
    return 0;
}

int QRealMonitorDlg::OnStreamRunState(int /*runState*/, long /*session*/, void* /*state*/) { return 0; }

int QRealMonitorDlg::OnReGetStreamResult(int /*result*/, long /*oldSession*/, long /*newSession*/, void* /*state*/)
{
    return 0;
}

int QRealMonitorDlg::OnFirstStreamOccur(int result, long session, void* /*state*/)
{
    if (m_recordAccess == nullptr || m_realStream == nullptr || m_playCtrl == nullptr)
        return -1;
    RecordLock lock(m_recordLock);
    const int wnd = FindEntry(m_localRecords, MaxWindows, session, -1);
    // Not one of the page's record sessions (the video area's own), or one already recording.
    if (wnd < 0 || m_localRecords[wnd].nRecordHandle > 0)
        return 0;
    const QString failedText = tr("Window%1 local record failed.").arg(wnd + 1);
    if (result != 0) {
        emit sgnNotification(tr("Prompt"), failedText, 1);
        return -1;
    }
    LocalRecordEntry& entry = m_localRecords[wnd];
    // A record that cannot start gives its session back at once; it would otherwise run unseen until the
    // window is stopped.
    const auto abandon = [&] {
        m_realStream->CloseStream(entry.nSession);
        entry = LocalRecordEntry();
    };

    WndPlayInfo_t record;
    qint64 deviceId = -1;
    int channel = -1;
    if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 ||
        ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channel) != 0 || deviceId < 0 || channel < 0) {
        abandon();
        return -1;
    }
    const std::string deviceName = GetDeviceNameById(deviceId);
    const std::string channelName = GetChannelNameByNo(deviceId, channel, 1, -1);
    QString folder = LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath, deviceName, channelName,
                                       QDate::currentDate(), deviceId);
    if (folder.size() > kMaxRecordFolderLength) {
        emit sgnNotification(tr("Prompt"), tr("Window%1 local record failed, the file path is too long! ").arg(wnd + 1),
                             1);
        abandon();
        return -1;
    }
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));

    const int handle =
        m_recordAccess->StartRecord(entry.nSession, entry.strCameraId.constData(), record.nStreamType,
                                    folder.toUtf8().constData(), deviceName.c_str(), channelName.c_str(), this, 1);
    entry.nRecordHandle = handle;
    bool started = handle >= 1;
    if (started && m_recordAccess->GetRecordState(handle) == -1) {
        m_recordAccess->StopRecord(handle);
        started = false;
    }
    if (!started) {
        abandon();
        emit sgnNotification(tr("Prompt"), failedText, 1);
        return -1;
    }
    emit sgnUpdateLocalRecState(wnd, 1);
    // The recording's picture for the local record list, beside it below the record folder; asked on the
    // GUI thread, where the snapshot control keeps its requests.
    const int port = record.nPlayPort;
    const QString channelId = QString::fromUtf8(record.strCameraId.c_str());
    const int streamType = record.nStreamType;
    QMetaObject::invokeMethod(
        this,
        [this, port, channelId, streamType] {
            if (m_picAccessCtrl != nullptr)
                m_picAccessCtrl->CapturePicForRecord(port, channelId, streamType, 1, QString(), false);
        },
        Qt::QueuedConnection);
    return 0;
}

int QRealMonitorDlg::OnStreamNotify(long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnStreamTimeOut(long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnOpenFailedNotify(int /*code*/, long /*session*/) { return 0; }
int QRealMonitorDlg::OnRecordNotify(int /*recordHandle*/, const Nexa::RecordNotifyInfo_t* /*info*/) { return 0; }

int QRealMonitorDlg::OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info)
{
    {
        RecordLock lock(m_recordLock);
        if (FindEntry(m_localRecords, MaxWindows, -1, recordHandle) < 0)
            return 0;
    }
    const bool failed = info != nullptr && info->nFailed != 0;
    // Stopped on the GUI thread, where the window's record and buttons live; a page gone by then has
    // stopped it already.
    QMetaObject::invokeMethod(
        this, [this, recordHandle, failed] { StopLocalRecordOfHandle(recordHandle, failed); }, Qt::QueuedConnection);
    return 0;
}

void QRealMonitorDlg::StopLocalRecordOfHandle(int recordHandle, bool failed)
{
    int wnd = -1;
    {
        RecordLock lock(m_recordLock);
        wnd = FindEntry(m_localRecords, MaxWindows, -1, recordHandle);
    }
    // Stopped (or restarted) by the operator meanwhile.
    if (wnd < 0)
        return;
    StopLocalRecord(wnd);
    if (failed)
        emit sgnNotification(tr("Prompt"), tr("Window%1 local record failed.").arg(wnd + 1), 1);
}

int QRealMonitorDlg::OnVideoStateChanged(const char* chnlId, int state)
{
    if (chnlId == nullptr || *chnlId == '\0')
        return -1;
    if (m_rightBar != nullptr) {
        if (state == 0) {
            QTimer::singleShot(1000, this, &QRealMonitorDlg::OnReOpen4KSplit);
            if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction()) {
                const int wnd = engine->GetLastFirstFrameWnd();
                WndPlayInfo_t record;
                if (m_playCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.nStreamType == 1)
                    m_splitReopenWnds.enqueue(wnd);
            }
            m_rightBar->UpdatePTZArea();
        } else if (state == 2) {
            const char* ptzChannel = m_rightBar->GetPtzCameraId();
            if (ptzChannel != nullptr && qstrcmp(ptzChannel, chnlId) == 0)
                m_rightBar->UpdatePTZArea();
        } else if (state == 4 || state == 6) {
            int selected = -1;
            if (m_playCtrl->GetSelectedWnd(&selected, nullptr) == 0)
                m_splitReopenWnds.enqueue(selected);
            QTimer::singleShot(1000, this, &QRealMonitorDlg::OnReOpen4KSplit);
            m_rightBar->UpdatePTZArea();
        }
    }
    if (m_menuFlag) {
        QString text;
        switch (state) {
        case 4:
            text = tr("Switch main stream successed!");
            break;
        case 5:
            text = tr("Switch main stream failed.");
            break;
        case 6:
            text = tr("Switch assist stream successed!");
            break;
        case 7:
            text = tr("Switch assist stream failed.");
            break;
        default:
            break;
        }
        if (!text.isEmpty())
            emit sgnNotification(tr("Prompt"), text, 1);
    }
    return 0;
}

int QRealMonitorDlg::ToggleLocalRecord(int /*wnd*/)
{
    if (m_playCtrl == nullptr || m_realStream == nullptr || m_recordAccess == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return -1;
    const int wnd = record.nWndIndex;
    if (wnd < 0 || wnd >= MaxWindows)
        return -1;
    bool requested = false;
    {
        RecordLock lock(m_recordLock);
        requested = m_localRecords[wnd].nSession >= 0;
    }
    // A session still waiting for its first picture is stopped as a running record is: a second request
    // would leave the first one running unseen.
    if (record.bRecording == 1 || requested) {
        StopLocalRecord(wnd);
        return 0;
    }

    if (record.strCameraId.empty())
        return -1;
    qint64 deviceId = -1;
    int channel = -1;
    ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channel);
    {
        // The request and its entry under one lock, so that an early first picture finds the entry.
        RecordLock lock(m_recordLock);
        const long session = m_realStream->GetStream(record.strCameraId.c_str(), record.nStreamType,
                                                     m_recordAccess->GetRecordDir(), m_recordAccess, this, -1, -1);
        if (session < 0) {
            emit sgnNotification(tr("Prompt"), tr("Window%1 local record failed.").arg(wnd + 1), 1);
            return -1;
        }
        LocalRecordEntry& entry = m_localRecords[wnd];
        entry.nSession = int(session);
        entry.nRecordHandle = -1;
        entry.strCameraId = QByteArray::fromStdString(record.strCameraId);
    }
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStartRecord, deviceId, channel, "Start Record");
    emit sgnNotification(tr("Prompt"), tr("Window%1 local record start.").arg(wnd + 1), 1);
    return 0;
}

int QRealMonitorDlg::StopLocalRecord(int wnd)
{
    if (m_playCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    const int result = wnd == -1 ? m_playCtrl->GetSelectedWndPlayInfo(&record) : m_playCtrl->GetWndPlayInfo(wnd, &record);
    if (result != 0)
        return result;
    if (m_recordAccess == nullptr || m_realStream == nullptr)
        return result;
    const int index = record.nWndIndex;
    if (index < 0 || index >= MaxWindows)
        return result;
    LocalRecordEntry entry;
    {
        RecordLock lock(m_recordLock);
        entry = m_localRecords[index];
        m_localRecords[index] = LocalRecordEntry();
    }
    std::string path;
    m_recordAccess->StopRecordEx(entry.nRecordHandle, &path);
    m_realStream->CloseStream(entry.nSession);
    m_recordAccess->StopRecord(entry.nRecordHandle);
    qint64 deviceId = -1;
    int channel = -1;
    if (record.bRecording == 1 && ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channel) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStopRecord, deviceId, channel, "Stop Record");
    if (!path.empty())
        emit sgnNotification(tr("Stop Record"), QString::fromStdString(path), 3);
    emit sgnUpdateLocalRecState(index, 0);
    return result;
}
