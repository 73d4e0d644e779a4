#include <algorithm>

#include <QFontMetrics>
#include <QTimerEvent>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "nexa/sketraivsdraw.h"
#include "ui_videotalkcommunicatedialog.h"

// The countdown of the ring and the talk, the elapsed time of a shout, and the delayed close.

namespace {
const int kTickMs = 1000;
const int kCloseDelayMs = 3000;
// The call time drawn on the video: the drawing component's small text, right-aligned.
const int kTimeTextStyle = 5;
const int kTimeTextMargin = 10;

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
    const QString text = label + QStringLiteral("   ") + TimeText(seconds);
    Nexa::OverlayTextRecord record;
    record.x = TimeTextLeft(text, kTimeTextStyle);
    record.y = 10;
    record.style = kTimeTextStyle;
    record.reserved = 0;
    record.text = text.toStdWString();
    record.colour = 0xFFFFFF;
    if (QRealPlayFunction* function = m_pRealPlayCtrl->GetRealPlayFunction())
        function->InputIvsDrawData(0, &record);
    m_ui->lblTalkTime->hide();
    m_ui->lblTime->hide();
}

int VideoTalkCommunicateDialog::TimeTextLeft(const QString& text, int style) const
{
    // The counter ends a margin inside the video's right edge, so its seconds show however wide the label's
    // words are; a surface too narrow for it keeps the text's start in view.
    QWidget* surface = nullptr;
    if (QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg())
        surface = reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(0)));
    const int videoWidth = surface != nullptr ? surface->width() : m_pRealPlayCtrl->width();
    const QFontMetrics metrics(Nexa::OverlayTextFont(surface != nullptr ? surface->font() : font(), style));
    return std::max(0, videoWidth - metrics.horizontalAdvance(text) - kTimeTextMargin);
}

bool VideoTalkCommunicateDialog::IsVideoPlaying() const
{
    WndPlayInfo_t record;
    return m_pRealPlayCtrl->GetWndPlayInfo(0, &record) == 0 && record.nState == 1;
}
