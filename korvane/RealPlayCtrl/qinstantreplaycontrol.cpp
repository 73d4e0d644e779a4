#include "RealPlayCtrl/qinstantreplaycontrol.h"

#include <QMouseEvent>
#include <QPainter>

#include "View/Common/pixmapbuttonex.h"

namespace {

constexpr int kButtonSize = 20;
const char* const kButtonStrip = "./Skin/theme1/real/btn_bar.png";
const char* const kRecordFill = "./Skin/theme1/playback/color_green.png";

// A button with the five state images (normal, hover, pressed, disabled, checked) of one 20-pixel row of
// the bar strip.
PixmapButtonEx* MakeButton(const QPixmap& strip, int row, QWidget* parent)
{
    auto* button = new PixmapButtonEx(parent);
    QPixmap states[5];
    for (int i = 0; i < 5; ++i)
        states[i] = strip.isNull() ? QPixmap() : strip.copy(i * kButtonSize, row, kButtonSize, kButtonSize);
    button->SetPixmaps(states[0], states[1], states[2], states[3], states[4]);
    return button;
}

} // namespace

QInstantReplayControl::QInstantReplayControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InstantReplayControl"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(54, 62, 77));
    setPalette(palette);
    setAutoFillBackground(true);

    pixRecord = QPixmap(QString::fromLatin1(kRecordFill));
    const QPixmap strip(QString::fromLatin1(kButtonStrip));
    btnResume = MakeButton(strip, 280, this);
    btnResume->setObjectName(QStringLiteral("btnResume"));
    btnPause = MakeButton(strip, 300, this);
    btnPause->setObjectName(QStringLiteral("btnPause"));
    btnClose = MakeButton(strip, 260, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnResume, &QPushButton::clicked, this, &QInstantReplayControl::OnBtnResumeClicked);
    connect(btnPause, &QPushButton::clicked, this, &QInstantReplayControl::OnBtnPauseClicked);
    connect(btnClose, &QPushButton::clicked, this, &QInstantReplayControl::OnBtnCloseClicked);
    // A bar starts in the playing look, as each replay does.
    ResetButtons();
}

void QInstantReplayControl::SetCurTime(uint64_t time)
{
    nRemainSecs = int32_t(qint64(tEnd) - qint64(time));
    update();
}

void QInstantReplayControl::SetTotalTime(int seconds)
{
    nTotalSecs = seconds;
    update();
}

void QInstantReplayControl::SetRecords(const std::vector<std::pair<int32_t, int32_t>>& records)
{
    vecRecords = records;
    update();
}

void QInstantReplayControl::ResetButtons()
{
    btnResume->hide();
    btnPause->show();
}

double QInstantReplayControl::PixPerSec() const
{
    // A span of no length, or a bar too narrow for a time line, has no scale: nothing is drawn on it and
    // no click maps to a time.
    if (nTotalSecs <= 0 || rcTimeLine.width() <= 0)
        return 0.0;
    return double(rcTimeLine.width()) / nTotalSecs;
}

void QInstantReplayControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect r = rect();
    btnResume->setGeometry(0, r.top(), kButtonSize, r.height());
    btnPause->setGeometry(0, r.top(), kButtonSize, r.height());
    btnClose->setGeometry(r.width() - kButtonSize, r.top(), kButtonSize, r.height());
    rcTimeLine = QRect(kButtonSize, r.top(), r.width() - 2 * kButtonSize, r.height());
}

void QInstantReplayControl::paintEvent(QPaintEvent* /*event*/)
{
    dPixPerSec = PixPerSec();
    if (dPixPerSec <= 0.0)
        return;
    QPainter painter(this);
    const int width = rcTimeLine.width();
    for (const auto& record : vecRecords) {
        // Seconds before the end of the span; 64-bit, so a stretch after the end stays negative.
        qint64 a = qint64(tEnd) - record.first;
        qint64 b = qint64(tEnd) - record.second;
        if (b >= nTotalSecs || a <= 0)
            continue;
        a = qMin<qint64>(a, nTotalSecs);
        b = qMax<qint64>(b, 0);
        const int x0 = a == nTotalSecs ? 0 : int(width - (a % nTotalSecs) * dPixPerSec + 0.5);
        const int x1 = int(width - (b % nTotalSecs) * dPixPerSec + 0.5);
        if (x1 <= x0)
            continue;
        painter.drawPixmap(QRect(rcTimeLine.left() + x0, rcTimeLine.bottom() - 15, x1 - x0, 12), pixRecord);
    }
    painter.setPen(clrCursor);
    const int x = int(rcTimeLine.left() + (nTotalSecs - nRemainSecs) * dPixPerSec + 0.5);
    painter.drawLine(x, rcTimeLine.top(), x, rcTimeLine.bottom());
}

void QInstantReplayControl::mousePressEvent(QMouseEvent* event)
{
    // Paused: the position is not to be moved.
    if (btnPause->isHidden())
        return;
    // The scale of the last paint, or of the present size when none has been painted yet.
    const double pixPerSec = PixPerSec();
    if (pixPerSec <= 0.0)
        return;
    const int back = int(nTotalSecs - (event->pos().x() - rcTimeLine.left()) / pixPerSec + 0.5);
    const qint64 t = qint64(tEnd) - back;
    for (const auto& record : vecRecords) {
        if (record.first <= t && t <= record.second) {
            emit sgnSeekInstantReplay(nWndId, uint64_t(t), tEnd);
            return;
        }
    }
}

void QInstantReplayControl::OnBtnResumeClicked()
{
    btnResume->hide();
    btnPause->show();
    emit sgnResumeInstantReplay(nWndId);
}

void QInstantReplayControl::OnBtnPauseClicked()
{
    btnResume->show();
    btnPause->hide();
    emit sgnPauseInstantReplay(nWndId);
}

void QInstantReplayControl::OnBtnCloseClicked()
{
    emit sgnCloseInstantReplay(nWndId);
}
