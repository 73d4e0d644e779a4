#include <QTimerEvent>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "nexa/sketraivsdraw.h"
#include "ui_videotalkcommunicatedialog.h"

// The countdown of the ring and the talk, the elapsed time of a shout, and the delayed close.

namespace {
const int kTickMs = 1000;
const int kCloseDelayMs = 3000;

// "hh:mm:ss"; empty for a negative time, which is no valid time of day.
QString TimeText(int seconds)
{
    if (seconds < 0)
        return QString();
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

void VideoTalkCommunicateDialog::StartCountdownTimer()
{
    if (!m_iCountdownTimerId)
        m_iCountdownTimerId = startTimer(kTickMs, Qt::CoarseTimer);
}

void VideoTalkCommunicateDialog::StopCountdownTimer()
{
    if (m_iCountdownTimerId) {
        killTimer(m_iCountdownTimerId);
        m_iCountdownTimerId = 0;
    }
    m_iRingTime = 0;
    m_iTalkTime = 0;
    m_iCountdown = 0;
}

void VideoTalkCommunicateDialog::StartElapsedTimer()
{
    if (!m_iElapsedTimerId)
        m_iElapsedTimerId = startTimer(kTickMs, Qt::CoarseTimer);
}

void VideoTalkCommunicateDialog::StopElapsedTimer()
{
    if (m_iElapsedTimerId) {
        killTimer(m_iElapsedTimerId);
        m_iElapsedTimerId = 0;
    }
    m_iElapsed = 0;
}

void VideoTalkCommunicateDialog::StartCloseTimer()
{
    if (!m_iCloseTimerId)
        m_iCloseTimerId = startTimer(kCloseDelayMs, Qt::CoarseTimer);
}

void VideoTalkCommunicateDialog::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id == m_iCountdownTimerId) {
        OnCountdownTick();
    } else if (id == m_iElapsedTimerId) {
        OnElapsedTick();
    } else if (id == m_iCloseTimerId) {
        OnHangUp();
        killTimer(m_iCloseTimerId);
        m_iCloseTimerId = 0;
    } else {
        LXGUI::LXDialog::timerEvent(event);
    }
}

void VideoTalkCommunicateDialog::OnCountdownTick()
{
    --m_iCountdown;
    // A talk time of 0 sets no limit: the countdown passes 0 before its first tick is seen.
    if (m_iCountdown == 0 && !m_bRinging)
        OnHangUp();
    if (m_iMode == ModeShout && IsVideoPlaying()) {
        ShowTime(m_iCountdown);
        return;
    }
    m_ui->lblTalkTime->show();
    m_ui->lblTime->show();
    m_ui->lblTime->setText(TimeText(m_iCountdown));
}

void VideoTalkCommunicateDialog::ShowCountdownNow()
{
    m_ui->lblTime->setText(TimeText(m_iCountdown));
}

void VideoTalkCommunicateDialog::OnElapsedTick()
{
    ++m_iElapsed;
    if (IsVideoPlaying()) {
        ShowTime(m_iElapsed);
        return;
    }
    m_ui->lblTalkTime->show();
    m_ui->lblTime->show();
    m_ui->lblTime->setText(TimeText(m_iElapsed));
}

void VideoTalkCommunicateDialog::ShowTime(int seconds)
{
    QString label;
    if (m_iTimeLabelMode == TimeLabelRing)
        label = tr("Ring Time:");
    else if (m_iTimeLabelMode == TimeLabelShout)
        label = tr("Shout Time:");
    else if (m_iTimeLabelMode == TimeLabelTalk)
        label = tr("Talk Time:");
    Nexa::OverlayTextRecord record;
    record.x = width() - 130;
    record.y = 10;
    record.style = 5;
    record.reserved = 0;
    record.text = (label + QStringLiteral("   ") + TimeText(seconds)).toStdWString();
    record.colour = 0xFFFFFF;
    if (QRealPlayFunction* function = m_pRealPlayCtrl->GetRealPlayFunction())
        function->InputIvsDrawData(0, &record);
    m_ui->lblTalkTime->hide();
    m_ui->lblTime->hide();
}

bool VideoTalkCommunicateDialog::IsVideoPlaying() const
{
    WndPlayInfo_t record;
    return m_pRealPlayCtrl->GetWndPlayInfo(0, &record) == 0 && record.nState == 1;
}
