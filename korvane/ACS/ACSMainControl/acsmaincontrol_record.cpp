// Local recording and snapshots of the console's video windows. A recording runs on a stream session of
// its own, bound to the record-access component; the record job starts at that session's first picture,
// which arrives on the session's thread.
//
// Locking: a session's reports hold its thread while they wait for the window-record lock, and closing a
// session from another thread waits for that thread. So the GUI thread takes the lock only to read or
// change the records (and around the request of a session, which waits for nothing of the session's
// thread) and closes sessions and stops jobs after giving it back.

#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <mutex>
#include <string>

#include <QDateTime>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordroot.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/kindnotification.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

using RecordLock = std::lock_guard<wkl::DMutex>;

constexpr int kNoticeText = 1;
constexpr int kNoticeRecord = 3;

} // namespace

QString ACSMainControl::LocalRecordFolder(const QString& recordPath, const QString& deviceName, const QDate& date,
                                          qint64 deviceId)
{
    const QString root = LocalRecordRoot(recordPath);
    // A device name is the operator's text: it must not reach outside the record path nor name a folder
    // the file system refuses.
    return QStringLiteral("%1/%2_%3@%4/")
        .arg(root, ACSPhotoBaseName(deviceName), date.toString(QStringLiteral("yyyyMMdd")), QString::number(deviceId));
}

WndRecordInfo_t ACSMainControl::TakeWndRecord(int wnd)
{
    RecordLock lock(m_wndRecordMutex);
    WndRecordInfo_t taken = m_wndRecords[wnd];
    m_wndRecords[wnd].iStreamSession = -1;
    m_wndRecords[wnd].iRecordJob = -1;
    return taken;
}

void ACSMainControl::EndRecording(const WndRecordInfo_t& record)
{
    if (record.iRecordJob != -1 && m_pRecordAccess)
        m_pRecordAccess->StopRecord(record.iRecordJob);
    if (record.iStreamSession != -1 && m_services.realStream)
        m_services.realStream->CloseStream(record.iStreamSession);
}

void ACSMainControl::StopWndRecord(int wnd)
{
    EndRecording(TakeWndRecord(wnd));
}

void ACSMainControl::ToggleLocalRecord(int wnd)
{
    WndPlayInfo_t play;
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (m_pRecordAccess == nullptr || m_services.realStream == nullptr || devices == nullptr ||
        wnd < 0 || wnd >= kWindowCount || m_realPlayCtrl->QueryWndPlayInfo(wnd, &play) != 0)
        return;
    qint64 deviceId = -1;
    int channelNo = -1;
    const bool parsed = ParseChannelIdString(play.strCameraId.c_str(), &deviceId, &channelNo) == 0;
    MeridLogic::TabDevice_t device;
    if (devices->GetDeviceInfo(deviceId, device) != 0)
        return;

    if (play.bRecording != 0) {
        const WndRecordInfo_t record = TakeWndRecord(wnd);
        std::string path;
        if (record.iRecordJob != -1)
            m_pRecordAccess->StopRecordEx(record.iRecordJob, &path);
        if (!path.empty())
            emit sgnNotification(QObject::tr("Stop Record"), QString::fromStdString(path), kNoticeRecord);
        EndRecording(record);
        emit SignalStopRecord(wnd);
        return;
    }
    if (!parsed)
        return;
    // A start while the first one still waits for its first picture replaces it: the first session would
    // otherwise record on, unseen and out of reach of the stop.
    EndRecording(TakeWndRecord(wnd));

    const QString folder = LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath,
                                             QString::fromStdString(device.m_name), QDate::currentDate(), deviceId);
    long session = -1;
    {
        // Held across the request so that the session's first picture finds the window's record.
        RecordLock lock(m_wndRecordMutex);
        session = m_services.realStream->GetStream(play.strCameraId.c_str(), play.nStreamType,
                                                   m_pRecordAccess->GetRecordDir(), m_pRecordAccess, this, -1, -1);
        if (session >= 0) {
            WndRecordInfo_t& record = m_wndRecords[wnd];
            record.iStreamSession = int(session);
            record.iRecordJob = -1;
            record.szRecordDir = folder.toUtf8();
            record.szChannelID = QByteArray::fromStdString(play.strCameraId);
            record.iStreamType = play.nStreamType;
        }
    }
    if (session < 0) {
        emit sgnNotification(QObject::tr("Prompt"), tr("Window%1 local record failed.").arg(wnd + 1), kNoticeText);
        return;
    }
    emit sgnNotification(QObject::tr("Prompt"), tr("Window%1 local record start.").arg(wnd + 1), kNoticeText);
}

int ACSMainControl::OnFirstStreamOccur(int result, long session, void*)
{
    RecordLock lock(m_wndRecordMutex);
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndRecordInfo_t& record = m_wndRecords[wnd];
        if (record.iStreamSession < 0 || record.iStreamSession != session || record.iRecordJob != -1)
            continue;
        const QString failed = tr("Window%1 local record failed.").arg(wnd + 1);
        // The session is closed from its own report: it ends once the report returns.
        const auto abandon = [&] {
            if (m_services.realStream)
                m_services.realStream->CloseStream(record.iStreamSession);
            record.iStreamSession = -1;
            record.iRecordJob = -1;
            emit sgnNotification(QObject::tr("Prompt"), failed, kNoticeText);
        };
        if (result != 0 || m_pRecordAccess == nullptr) {
            abandon();
            return 0;
        }
        qint64 deviceId = -1;
        int channelNo = -1;
        MeridLogic::IDevice* device = nullptr;
        if (ParseChannelIdString(record.szChannelID.constData(), &deviceId, &channelNo) != 0 || deviceId < 0 ||
            channelNo < 0 || m_services.deviceManager == nullptr ||
            (device = m_services.deviceManager->GetDevice(deviceId)) == nullptr) {
            // A device gone meanwhile: nothing to name the files after.
            abandon();
            return -1;
        }
        const std::string deviceName = device->GetName();
        std::string channelName;
        if (MeridLogic::IChannel* channel = device->GetChannel(1, channelNo)) {
            channelName = channel->GetName();
            channel->Release();
        }
        device->Release();

        const int job = m_pRecordAccess->StartRecord(session, record.szChannelID.constData(), record.iStreamType,
                                                     record.szRecordDir.constData(), deviceName.c_str(),
                                                     channelName.c_str(), this, 1);
        bool started = job >= 1;
        if (started && m_pRecordAccess->GetRecordState(job) == -1) {
            m_pRecordAccess->StopRecord(job);
            started = false;
        }
        if (!started) {
            abandon();
            continue;
        }
        record.iRecordJob = job;
        emit SignalStartRecord(wnd);
    }
    return 0;
}

void ACSMainControl::AbandonRefusedRecordSession(long session)
{
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndRecordInfo_t& record = m_wndRecords[wnd];
        if (record.iStreamSession < 0 || record.iStreamSession != session || record.iRecordJob != -1)
            continue;
        // Its own report: the session ends once the report returns.
        if (m_services.realStream)
            m_services.realStream->CloseStream(record.iStreamSession);
        record.iStreamSession = -1;
        record.iRecordJob = -1;
        emit sgnNotification(QObject::tr("Prompt"), tr("Window%1 local record failed.").arg(wnd + 1), kNoticeText);
    }
}

int ACSMainControl::OnGetStreamResult(int result, long session, void*)
{
    // 0 means the stream runs: the recording starts at its first picture.
    if (result == 0)
        return 0;
    RecordLock lock(m_wndRecordMutex);
    AbandonRefusedRecordSession(session);
    return 0;
}

int ACSMainControl::OnOpenFailedNotify(int, long session)
{
    RecordLock lock(m_wndRecordMutex);
    AbandonRefusedRecordSession(session);
    return 0;
}

void ACSMainControl::StopLocalRecord(int wnd)
{
    WndPlayInfo_t play;
    const int found = wnd == -1 ? m_realPlayCtrl->GetSelectedWndPlayInfo(&play) : m_realPlayCtrl->GetWndPlayInfo(wnd, &play);
    if (found != 0 || play.nWndIndex < 0 || play.nWndIndex >= kWindowCount)
        return;
    EndRecording(TakeWndRecord(play.nWndIndex));
    if (play.bRecording != 0)
        emit SignalStopRecord(play.nWndIndex);
}

void ACSMainControl::OnStartRecord(int iWndIndex)
{
    m_realPlayCtrl->UpdateBtnState(iWndIndex, 1);
    // The recording's picture for the local record list; the snapshot control lives on this thread.
    WndPlayInfo_t play;
    if (m_pPicAccessCtrl != nullptr && m_realPlayCtrl->GetWndPlayInfo(iWndIndex, &play) == 0)
        m_pPicAccessCtrl->CapturePicForRecord(play.nPlayPort, QString::fromStdString(play.strCameraId),
                                              play.nStreamType, 1, QString(), true);
}

void ACSMainControl::OnStopRecord(int iWndIndex)
{
    m_realPlayCtrl->UpdateBtnState(iWndIndex, 0);
}

void ACSMainControl::CaptureWindow(int wnd)
{
    WndPlayInfo_t play;
    if (m_pPicAccessCtrl == nullptr || m_realPlayCtrl->GetWndPlayInfo(wnd, &play) != 0 || play.nState != 1)
        return;
    CaptureSourceInfo_t source;
    GetDeviceChannelNames(play.strCameraId, source.strDeviceName, source.strChannelName);
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(play.strCameraId.c_str(), &deviceId, &channelNo) == 0)
        source.strDeviceId = std::to_string(deviceId);
    source.strChannelId = play.strCameraId;
    m_pPicAccessCtrl->setParent(m_realPlayCtrl, Qt::Dialog | Qt::FramelessWindowHint);
    m_pPicAccessCtrl->CapturePicture(source, play.nPlayPort, QSystem::GetInstance()->m_SystemConfig.CaptureFormat,
                                     play.nStreamType, false, QDateTime(), false);
}
