// Local recording of a monitoring window. A recording runs on a second stream session of the window's
// channel, handed to the record-access component; the record starts at that session's first picture, which
// arrives on the session's thread.
//
// Locking: a session's report holds its thread while it waits for the record lock, and closing a session
// from another thread waits for that thread. So the GUI thread holds the record lock only to read or change
// the table (and around the request of a session, which waits for nothing of the session's thread), and
// stops records and closes sessions after giving it back.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <mutex>

#include <QDate>

#include "PlayBackCtrl/LocalRecordAndPicture/localrecordroot.h"
#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicrecords.h"

namespace {

using RecordLock = std::lock_guard<wkl::DMutex>;

constexpr int kNoticeRecord = 3;

// A name is the operator's text: as a folder name part it must not lead out of the record path.
QString FolderNamePart(const std::string& name)
{
    return QString::fromUtf8(SanitizeFileNameBytes(QByteArray::fromStdString(name)));
}

} // namespace

QString VideoTalkMonitorWidget::LocalRecordFolder(const QString& recordPath, const std::string& deviceName,
                                                  const std::string& channelName, bool doorStation,
                                                  const QDate& date)
{
    const QString root = LocalRecordRoot(recordPath);
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    if (doorStation)
        return QStringLiteral("%1/%2_%3/").arg(root, FolderNamePart(deviceName), day);
    return QStringLiteral("%1/%2_%3_%4/").arg(root, FolderNamePart(deviceName), FolderNamePart(channelName), day);
}

MonitorRecordInfo_t VideoTalkMonitorWidget::TakeRecordInfo(int wnd)
{
    RecordLock lock(m_recordMutex);
    MonitorRecordInfo_t taken = m_recordInfos[wnd];
    m_recordInfos[wnd].iSession = -1;
    m_recordInfos[wnd].iRecordHandle = -1;
    return taken;
}

void VideoTalkMonitorWidget::EndRecording(const MonitorRecordInfo_t& info)
{
    if (info.iRecordHandle != -1 && m_services.recordAccess != nullptr)
        m_services.recordAccess->StopRecord(info.iRecordHandle);
    if (info.iSession != -1 && m_services.realStream != nullptr)
        m_services.realStream->CloseStream(info.iSession);
}

void VideoTalkMonitorWidget::SwitchLocalRecord(int wnd)
{
    WndPlayInfo_t record;
    if (m_services.recordAccess == nullptr || !ReadWnd(wnd, record) || record.nWndIndex < 0 ||
        record.nWndIndex >= kWindowCount)
        return;
    if (record.bRecording != 0)
        StopLocalRecordByOperator(record);
    else
        StartLocalRecord(record);
}

void VideoTalkMonitorWidget::StartLocalRecord(const WndPlayInfo_t& record)
{
    const int wnd = record.nWndIndex;
    const QString failed = tr("Window%1 local record failed.").arg(wnd + 1);
    if (m_services.realStream == nullptr) {
        Notify(failed);
        return;
    }
    int64_t deviceId = -1;
    int channelNo = -1;
    ParseDeviceAndChannel(record.strCameraId, deviceId, channelNo);
    std::string deviceName;
    std::string channelName;
    DeviceChannelNames(deviceId, channelNo, !record.bDevType10, deviceName, channelName);
    const QString folder = LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath, deviceName,
                                             channelName, record.bDevType10, QDate::currentDate());
    // A start while an earlier one still waits for its first picture replaces it: that session would
    // otherwise run on unseen and out of reach of every stop.
    EndRecording(TakeRecordInfo(wnd));

    long session = -1;
    {
        // Held across the request so that the session's first picture finds the window's entry.
        RecordLock lock(m_recordMutex);
        session = m_services.realStream->GetStream(record.strCameraId.c_str(), record.nStreamType,
                                                   m_services.recordAccess->GetRecordDir(), m_services.recordAccess,
                                                   this, -1, -1);
        if (session >= 0) {
            MonitorRecordInfo_t& entry = m_recordInfos[wnd];
            entry.iSession = int(session);
            entry.iRecordHandle = -1;
            entry.strFolder = folder.toStdString();
            entry.strChannelId = record.strCameraId;
            entry.iStreamType = record.nStreamType;
        }
    }
    if (session < 0) {
        Notify(failed);
        return;
    }
    Notify(tr("Window%1 local record start.").arg(wnd + 1));
}

int VideoTalkMonitorWidget::OnFirstStreamOccur(int result, long session, void*)
{
    if (session < 0)
        return 0;
    RecordLock lock(m_recordMutex);
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        MonitorRecordInfo_t& entry = m_recordInfos[wnd];
        if (entry.iSession != session)
            continue;
        const QString failed = tr("Window%1 local record failed.").arg(wnd + 1);
        // The session is closed from its own report: it ends once the report returns.
        const auto abandon = [&] {
            if (m_services.realStream != nullptr)
                m_services.realStream->CloseStream(entry.iSession);
            entry.iSession = -1;
            entry.iRecordHandle = -1;
            Notify(failed);
        };
        if (result != 0 || m_services.recordAccess == nullptr) {
            // A session that failed at its first picture records nothing and would stay open unseen.
            abandon();
            return 0;
        }
        int64_t deviceId = -1;
        int channelNo = -1;
        ParseDeviceAndChannel(entry.strChannelId, deviceId, channelNo);
        std::string deviceName;
        std::string channelName;
        DeviceChannelNames(deviceId, channelNo, true, deviceName, channelName);
        int handle = -1;
        MeridLogic::LogicDeviceInfo device;
        if (m_services.deviceManager != nullptr && m_services.deviceManager->GetDeviceInfo(deviceId, device) == 0) {
            if (m_services.devConfig != nullptr) {
                MeridLogic::ChannelAbility_t ability;
                m_services.devConfig->GetChannelAbility(deviceId, channelNo, entry.iStreamType, &ability);
            }
            handle = m_services.recordAccess->StartRecord(session, entry.strChannelId.c_str(), entry.iStreamType,
                                                          entry.strFolder.c_str(), deviceName.c_str(),
                                                          channelName.c_str(), this, 1);
        }
        entry.iRecordHandle = handle;
        if (handle >= 1 && m_services.recordAccess->GetRecordState(handle) == -1) {
            m_services.recordAccess->StopRecord(handle);
            handle = -1;
        }
        if (handle < 1) {
            abandon();
            return 0;
        }
        emit SignalStartRecord(wnd);
        return 0;
    }
    return 0;
}

void VideoTalkMonitorWidget::StopLocalRecordByOperator(const WndPlayInfo_t& record)
{
    const int wnd = record.nWndIndex;
    const MonitorRecordInfo_t entry = TakeRecordInfo(wnd);
    std::string path;
    if (entry.iRecordHandle != -1)
        m_services.recordAccess->StopRecordEx(entry.iRecordHandle, &path);
    if (!path.empty())
        emit SignalTipNotify(tr("Stop Record"), QString::fromStdString(path), kNoticeRecord);
    EndRecording(entry);
    emit SignalStopRecord(wnd);
}

void VideoTalkMonitorWidget::StopLocalRecord(int wnd)
{
    WndPlayInfo_t record;
    if (!ReadWnd(wnd, record) || record.nWndIndex < 0 || record.nWndIndex >= kWindowCount)
        return;
    EndRecording(TakeRecordInfo(record.nWndIndex));
    if (record.bRecording != 0)
        emit SignalStopRecord(record.nWndIndex);
}

int VideoTalkMonitorWidget::OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info)
{
    int wnd = -1;
    {
        RecordLock lock(m_recordMutex);
        for (int i = 0; i < kWindowCount && wnd < 0; ++i) {
            if (recordHandle > 0 && m_recordInfos[i].iRecordHandle == recordHandle)
                wnd = i;
        }
    }
    if (wnd < 0)
        return -1;
    if (info == nullptr || info->nFailed == 0)
        return 0;
    // Stopped on the GUI thread, where the window's record and button live; a page gone by then stopped it.
    QMetaObject::invokeMethod(
        this,
        [this, wnd, recordHandle] {
            if (GetRecordInfo(wnd).iRecordHandle != recordHandle)
                return;
            StopLocalRecord(wnd);
            Notify(tr("Window%1 local record failed.").arg(wnd + 1));
        },
        Qt::QueuedConnection);
    return 0;
}

void VideoTalkMonitorWidget::OnStartRecord(int iWndIndex)
{
    m_pRealPlayCtrl->UpdateBtnState(iWndIndex, 1);
}

void VideoTalkMonitorWidget::OnStopRecord(int iWndIndex)
{
    m_pRealPlayCtrl->UpdateBtnState(iWndIndex, 0);
}
