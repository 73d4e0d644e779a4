#include "View/Common/qmodulewaiting.h"

#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextEdit>

namespace {
const char* const kLoadingGif = "./Skin/theme1/vudeve/loading.gif";
const QRect kMessageRect(78, 36, 220, 83);
} // namespace

// --- QWaitingThread ----------------------------------------------------------------------------------------

QWaitingThread::QWaitingThread(QObject* parent) : QThread(parent)
{
}

void QWaitingThread::Start()
{
    m_stop = false;
    start(QThread::InheritPriority);
}

void QWaitingThread::run()
{
    while (!m_stop) {
        emit sgnIncrement();
        msleep(80);
    }
}

// --- QWaitingDialog ----------------------------------------------------------------------------------------

QWaitingDialog::QWaitingDialog(QWidget* parent) : QDlgSkin(parent)
{
    // A dialog of its parent's window, which keeps it above that window, never above a question opened after.
    setWindowFlags(windowFlags() | Qt::Dialog);
    SetDragMoveWidget(this, false);
    setWindowModality(Qt::WindowModal);

    const QImage first(QString::fromLatin1(kLoadingGif));
    m_movie = new QMovie(QString::fromLatin1(kLoadingGif), QByteArray(), this);
    m_frameCount = m_movie->frameCount();
    m_label = new QLabel(this);
    m_label->setMovie(m_movie);
    m_label->setMinimumSize(first.size());
    m_label->setMaximumSize(first.size());
    resize(first.size());

    m_messageBox = new QTextEdit(this);
    m_messageBox->setGeometry(kMessageRect);
    m_messageBox->setStyleSheet(QStringLiteral("background:transparent; border:none; color:black"));
    m_messageBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_messageBox->setReadOnly(true);
    m_messageBox->hide();

    if (!first.isNull())
        setMask(QBitmap::fromImage(first.createAlphaMask()));

    m_animation = new QPropertyAnimation(this, "geometry");
    connect(m_animation, &QPropertyAnimation::finished, this, &QWaitingDialog::OnAnimaFinished);
}

QWaitingDialog::~QWaitingDialog()
{
    m_animation->stop();
    delete m_animation;
    m_animation = nullptr;
}

void QWaitingDialog::NextFrame()
{
    m_movie->jumpToFrame(m_frame);
    ++m_frame;
    if (m_frame >= m_frameCount)
        m_frame = 0;
}

void QWaitingDialog::OnAnimaFinished()
{
    emit sgnAnimaFinished();
    hide();
    m_animation->stop();
}

void QWaitingDialog::keyPressEvent(QKeyEvent* event)
{
    // A waiting animation is not closed by the operator.
    if (event->key() == Qt::Key_Escape)
        return;
    QDlgSkin::keyPressEvent(event);
}

void QWaitingDialog::paintEvent(QPaintEvent* event)
{
    if (m_animation != nullptr && m_animation->state() == QAbstractAnimation::Running) {
        QPainter painter(this);
        if (const QPixmap* background = SharedBackground())
            painter.drawPixmap(rect(), *background);
        return;
    }
    QDlgSkin::paintEvent(event);
    if (!m_messageBox->isHidden() || m_message.isEmpty())
        return;
    QPainter painter(this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere;
    const QRect needed = painter.fontMetrics().boundingRect(kMessageRect, flags, m_message);
    if (needed.height() > kMessageRect.height()) {
        m_messageBox->setText(m_message);
        m_messageBox->show();
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(kMessageRect, flags, m_message);
}

// --- QModuleWaiting ----------------------------------------------------------------------------------------

QModuleWaiting::QModuleWaiting(QWidget* parent) : QWidget(parent)
{
    resize(0, 0);
    m_thread = new QWaitingThread(this);
    m_dialog = new QWaitingDialog(parent);
    connect(m_dialog, &QWaitingDialog::sgnAnimaFinished, this, &QWidget::hide);
    connect(m_thread, &QWaitingThread::sgnIncrement, this, &QModuleWaiting::OnIncrement, Qt::QueuedConnection);
}

QModuleWaiting::~QModuleWaiting()
{
    m_thread->Stop();
    m_thread->wait();
    delete m_thread;
}

void QModuleWaiting::StartWaiting()
{
    m_thread->Start();
    show();
    m_dialog->show();
    m_dialog->NextFrame();
}

void QModuleWaiting::StopWaiting()
{
    m_thread->Stop();
    m_thread->wait();
    m_dialog->hide();
}

void QModuleWaiting::OnIncrement()
{
    m_dialog->NextFrame();
}
