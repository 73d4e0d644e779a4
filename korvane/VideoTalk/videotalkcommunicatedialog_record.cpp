// The call dialog's local record of window 0: a second stream session of the station's channel whose
// pictures the record-access component receives; the record starts at that session's first picture, on the
// session's thread.
//
// Locking: a session's reports hold its thread while they wait for the record lock, and closing a session
// from another thread waits for that thread. So the GUI thread holds the record lock only to read or
// change the session record (and around the request of the session, which waits for nothing of the
// session's thread), and stops records and closes sessions after giving it back.

#include "VideoTalk/videotalkcommunicatedialog.h"

#include <mutex>

#include <QDate>

#include "PlayBackCtrl/LocalRecordAndPicture/localrecordroot.h"
#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "VideoTalk/videotalkchannelid.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicrecords.h"
#include "ui_videotalkcommunicatedialog.h"

namespace {

using RecordLock = std::lock_guard<wkl::DMutex>;

constexpr int kSessionWnd = 0;
constexpr int kNoticeText = 1;
constexpr int kNoticeRecord = 3;

} // namespace

QString VideoTalkCommunicateDialog::LocalRecordFolder(const QString& recordPath, const QString& deviceName,
                                                      const QDate& date)
{
    const QString root = LocalRecordRoot(recordPath);
    // The device name is the operator's text: it must not lead the record out of the record path.
    const QString name = QString::fromUtf8(SanitizeFileNameBytes(deviceName.toUtf8()));
    return QStringLiteral("%1/%2_%3/").arg(root, name, date.toString(QStringLiteral("yyyyMMdd")));
}

VideoTalkCommunicateDialog::LocalRecordSession VideoTalkCommunicateDialog::TakeRecordSession()
{
    RecordLock lock(m_recordMutex);
    LocalRecordSession taken = m_recordSession;
    m_recordSession.sessionId = -1;
    m_recordSession.recordId = -1;
    return taken;
}

void VideoTalkCommunicateDialog::EndRecordSession(const LocalRecordSession& session, bool tellFile)
{
    if (m_services.recordAccess != nullptr && session.recordId != -1) {
        std::string path;
        if (tellFile)
            m_services.recordAccess->StopRecordEx(session.recordId, &path);
        if (!path.empty())
            emit SignalTipNotify(QObject::tr("Stop Record"), QString::fromStdString(path), kNoticeRecord);
        m_services.recordAccess->StopRecord(session.recordId);
    }
    if (m_services.realStream != nullptr && session.sessionId != -1)
        m_services.realStream->CloseStream(session.sessionId);
}

void VideoTalkCommunicateDialog::ToggleRecord()
{
    WndPlayInfo_t play;
    QString deviceName;
    if (m_services.recordAccess == nullptr || m_services.realStream == nullptr || m_pRealPlayCtrl == nullptr ||
        m_pRealPlayCtrl->QueryWndPlayInfo(kSessionWnd, &play) != 0 ||
        !FindDevice(VideoTalkChannelDeviceId(play.strCameraId), &deviceName))
        return;

    if (play.bRecording != 0) {
        m_ui->btnRecord->show();
        m_ui->btnStartRecord->hide();
        EndRecordSession(TakeRecordSession(), true);
        emit SignalStopRecord(kSessionWnd);
        return;
    }

    m_ui->btnRecord->hide();
    m_ui->btnStartRecord->show();
    // One record at a time: one still waiting for its first picture, or one whose window lost its recording
    // flag when the station went offline, would otherwise run on unseen and out of reach of every stop.
    EndRecordSession(TakeRecordSession(), false);

    const QString folder = LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath, deviceName,
                                             QDate::currentDate());
    long session = -1;
    {
        // Held across the request so that the session's first picture finds the session record.
        RecordLock lock(m_recordMutex);
        session = m_services.realStream->GetStream(play.strCameraId.c_str(), play.nStreamType,
                                                   m_services.recordAccess->GetRecordDir(), m_services.recordAccess,
                                                   this, -1, -1);
        if (session >= 0) {
            m_recordSession.sessionId = int32_t(session);
            m_recordSession.recordId = -1;
            m_recordSession.folder = folder.toStdString();
            m_recordSession.channelId = play.strCameraId;
            m_recordSession.streamType = play.nStreamType;
        }
    }
    if (session < 0) {
        Tip(tr("Local record failed."));
        return;
    }
    Tip(tr("Local record start."));
}

int VideoTalkCommunicateDialog::OnFirstStreamOccur(int result, long session, void* /*state*/)
{
    RecordLock lock(m_recordMutex);
    LocalRecordSession& record = m_recordSession;
    // Every session of the stream component reports here; only the record's own one matters.
    if (record.sessionId < 0 || session != record.sessionId || record.recordId != -1)
        return -1;
    const QString failed = tr("Local record failed.");
    // The session is closed from its own report: it ends once the report returns.
    const auto abandon = [&] {
        if (m_services.realStream != nullptr)
            m_services.realStream->CloseStream(record.sessionId);
        record.sessionId = -1;
        record.recordId = -1;
        emit SignalTipNotify(QObject::tr("Prompt"), failed, kNoticeText);
    };
    if (result != 0) {
        abandon();
        return -1;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(record.channelId.c_str(), &deviceId, &channelNo) != 0 || deviceId < 0 || channelNo < 0) {
        abandon();
        return -1;
    }

    int recordId = -1;
    QString deviceName;
    // The session's channel is the dialog's device, read here from the record rather than from the GUI
    // thread's members.
    if (m_services.recordAccess != nullptr && FindDevice(deviceId, &deviceName)) {
        if (m_services.devConfig != nullptr) {
            MeridLogic::ChannelAbility_t ability;
            m_services.devConfig->GetChannelAbility(deviceId, channelNo, record.streamType, &ability);
        }
        recordId = m_services.recordAccess->StartRecord(session, record.channelId.c_str(), record.streamType,
                                                        record.folder.c_str(), deviceName.toUtf8().constData(), "",
                                                        this, 1);
    }
    bool started = recordId >= 1;
    if (started && m_services.recordAccess->GetRecordState(recordId) == -1) {
        m_services.recordAccess->StopRecord(recordId);
        started = false;
    }
    if (!started) {
        abandon();
        return 0;
    }
    record.recordId = recordId;
    emit SignalStartRecord(kSessionWnd);
    return 0;
}

int VideoTalkCommunicateDialog::OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info)
{
    {
        RecordLock lock(m_recordMutex);
        if (m_recordSession.recordId < 1 || recordHandle != m_recordSession.recordId)
            return -1;
    }
    if (info == nullptr || info->nFailed == 0)
        return 0;
    // Stopped on the GUI thread, where window 0's record lives, unless the operator stopped or replaced the
    // record meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, recordHandle] {
            {
                RecordLock lock(m_recordMutex);
                if (m_recordSession.recordId != recordHandle)
                    return;
            }
            StopLocalRecord();
            Tip(tr("Local record failed."));
        },
        Qt::QueuedConnection);
    return 0;
}

void VideoTalkCommunicateDialog::StopLocalRecord()
{
    // The record's session is ended even when window 0 has lost its video meanwhile.
    EndRecordSession(TakeRecordSession(), false);
    WndPlayInfo_t play;
    if (m_pRealPlayCtrl != nullptr && m_pRealPlayCtrl->GetWndPlayInfo(kSessionWnd, &play) == 0 && play.bRecording != 0)
        emit SignalStopRecord(kSessionWnd);
}

void VideoTalkCommunicateDialog::OnStartRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl != nullptr)
        m_pRealPlayCtrl->UpdateBtnState(iWndIndex, 1);
}

void VideoTalkCommunicateDialog::OnStopRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl != nullptr)
        m_pRealPlayCtrl->UpdateBtnState(iWndIndex, 0);
}
