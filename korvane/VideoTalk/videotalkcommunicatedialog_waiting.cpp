// The calls that come while a session is shown or the screen is locked: each waits its turn, oldest
// first, and rings once the dialog is free (after the unlock when locked); while the session lasts, a line
// over its video names the callers who wait.

#include <algorithm>

#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QSound>
#include <QStringList>
#include <QTimer>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/doorcommand.h"
#include "View/Common/popuppolicy.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {
const char kWaitingTone[] = "./sound/VideoTalk/waiting.wav";
} // namespace

void VideoTalkCommunicateDialog::RingAfterUnlock()
{
    if (isVisible())
        return;
    if (TakeWaitingCall())
        m_popup->Present();
}

void VideoTalkCommunicateDialog::RingNextWaitingCall()
{
    if (isVisible() || m_waitingCalls.empty())
        return;
    // Behind the lock the calls wait on: they ring once it is unlocked.
    m_popup->Show();
}

void VideoTalkCommunicateDialog::hideEvent(QHideEvent* event)
{
    LXGUI::LXDialog::hideEvent(event);
    if (!event->spontaneous()) {
        ++m_sessionSerial;
        DoorCommand::SubjectChanged();
    }
    // Once the closing is over: a page's exec returns first, and the next call does not ring inside it.
    if (!event->spontaneous() && !m_waitingCalls.empty())
        QTimer::singleShot(0, this, &VideoTalkCommunicateDialog::RingNextWaitingCall);
}

bool VideoTalkCommunicateDialog::TakeWaitingCall()
{
    while (!m_waitingCalls.empty()) {
        const IncomingCall call = m_waitingCalls.front();
        m_waitingCalls.pop_front();
        MeridLogic::UserInfo_t info;
        if (!ReadUserInfo(call.number, info) || !RingIncoming(call, info, false))
            continue;
        // The line names those who wait behind this one.
        ShowWaitingCallers();
        // The caller has rung since it came: the countdown shows the ring time it has left.
        m_iCountdown -= int(call.since.elapsed() / 1000);
        return true;
    }
    ShowWaitingCallers();
    return false;
}

bool VideoTalkCommunicateDialog::DropWaitingCall(const QString& number)
{
    const auto it = std::find_if(m_waitingCalls.begin(), m_waitingCalls.end(),
                                 [&number](const IncomingCall& call) { return call.number == number; });
    if (it == m_waitingCalls.end())
        return false;
    m_waitingCalls.erase(it);
    return true;
}

QString VideoTalkCommunicateDialog::CallerName(const QString& number) const
{
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(number, info))
        return number;
    if (info.m_userType == MeridLogic::VideoTalkUserRoom)
        return tr("building%1 unit%2 room%3").arg(info.m_building).arg(info.m_unit).arg(info.m_room);
    QString name;
    const int64_t deviceId = m_services.videoTalk->GetDeviceIdByNumber(info.m_userType, number.toUtf8().toStdString());
    return FindDevice(deviceId, &name) && !name.isEmpty() ? name : number;
}

void VideoTalkCommunicateDialog::ShowWaitingCallers()
{
    if (m_waitingCalls.empty()) {
        m_waitingLine->hide();
        m_waitingLine->clear();
        return;
    }
    QStringList names;
    for (const IncomingCall& call : m_waitingCalls)
        names << CallerName(call.number);
    m_waitingLine->setText(tr("Also calling: %1").arg(names.join(QStringLiteral(", "))));
    m_waitingLine->raise();
    m_waitingLine->show();
}

void VideoTalkCommunicateDialog::PlayWaitingTone()
{
    // The sound reads its file by URL, which needs the full path.
    m_pWaitingTone.reset(new QSound(QFileInfo(QString::fromLatin1(kWaitingTone)).absoluteFilePath()));
    m_pWaitingTone->play();
}
