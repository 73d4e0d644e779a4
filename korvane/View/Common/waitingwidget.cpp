#include "View/Common/waitingwidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QVBoxLayout>

#include "View/Common/windoworder.h"
#include "lxgui/lxmodalhook.h"

WaitingWidget::WaitingWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Over whatever is open once shown, not beneath a dialog its parent opened before.
    WindowOrder::Instance()->AddProgress(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_animation = new QLabel(this);
    m_animation->setAlignment(Qt::AlignCenter);
    m_movie = new QMovie(QStringLiteral("./Skin/theme1/vudeve/loading.gif"), QByteArray(), this);
    if (m_movie->isValid())
        m_animation->setMovie(m_movie);
    else
        m_animation->setText(tr("Loading..."));
    layout->addWidget(m_animation);
    resize(120, 120);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &WaitingWidget::OnTimeOutToStopWaiting);
}

WaitingWidget::~WaitingWidget() = default;

void WaitingWidget::SetTimeout(int seconds)
{
    m_timeoutSeconds = seconds;
}

void WaitingWidget::SetEscapeEnabled(bool enabled)
{
    m_escapeEnabled = enabled;
}

int WaitingWidget::StartWaiting()
{
    m_waiting = true;
    m_movie->start();
    if (m_timeoutSeconds > 0)
        m_timer->start(m_timeoutSeconds * 1000);
    if (parentWidget()) {
        const QRect area = parentWidget()->window()->geometry();
        move(area.center() - rect().center());
    }
    const int result = LXGUI::LXModalHook::ExecDialog(this);
    m_waiting = false;
    m_timer->stop();
    m_movie->stop();
    return result;
}

void WaitingWidget::StopWaiting(bool normal)
{
    m_timer->stop();
    m_movie->stop();
    const bool wasWaiting = m_waiting;
    m_waiting = false;
    if (normal)
        done(QDialog::Accepted);
    else
        done(QDialog::Rejected);
    if (!normal && wasWaiting)
        emit sgnUnNormalExit();
}

void WaitingWidget::OnTimeOutToStopWaiting()
{
    StopWaiting(false);
}

void WaitingWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_escapeEnabled)
            StopWaiting(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

void WaitingWidget::reject()
{
    // Closing is the caller's: only Esc (when enabled), the time-out and StopWaiting end the wait.
    if (m_escapeEnabled && m_waiting)
        StopWaiting(false);
}
