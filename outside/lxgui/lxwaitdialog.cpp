/*
 * Keeps the GUI responsive behind a modal box while a task runs on a pool thread. RunInBackground
 * ties the task's end to OnStopWaitImmediately; exec spins a local event loop until that slot
 * quits it. m_loop points to that loop while exec runs, which is also how the box knows that it is
 * waiting.
 */
#include "lxgui/lxwaitdialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace LXGUI {

LXWaitDialog::LXWaitDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LXWaitDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    m_label = new QLabel(tr("Please wait..."), this);
    m_label->setObjectName(QStringLiteral("LXWaitDialogText"));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    setFixedSize(220, 70);
}

LXWaitDialog::~LXWaitDialog()
{
    if (m_loop != nullptr)
        m_loop->quit();
}

void LXWaitDialog::SetText(const QString& text)
{
    m_label->setText(text);
}

QString LXWaitDialog::Text() const
{
    return m_label->text();
}

int LXWaitDialog::exec()
{
    // m_stopped is not reset, so a box once stopped does not wait again; the second test turns
    // away a nested call.
    if (m_stopped || m_loop != nullptr)
        return QDialog::Accepted;
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        move(area.center() - rect().center());
    }
    // The box may be deleted while the loop runs; guard is then null and no member may be touched.
    QPointer<LXWaitDialog> guard(this);
    QEventLoop loop;
    m_loop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        m_loop = nullptr;
        hide();
    }
    return QDialog::Accepted;
}

void LXWaitDialog::OnStopWaitImmediately()
{
    m_stopped = true;
    if (m_loop != nullptr)
        m_loop->quit();
}

void LXWaitDialog::keyPressEvent(QKeyEvent* event)
{
    // The work cannot be cancelled: Esc must not hide the box while it runs.
    event->accept();
}

void LXWaitDialog::closeEvent(QCloseEvent* event)
{
    if (m_loop != nullptr)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

bool LXWaitDialogWatcher::RunInBackground(QWidget* parent, const std::function<bool()>& work)
{
    if (!work)
        return false;
    LXWaitDialog wait(parent);
    QFutureWatcher<bool> watcher;
    // Connected before setFuture, so that a task ending at once is not missed.
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &wait, &LXWaitDialog::OnStopWaitImmediately);
    const QFuture<bool> task = QtConcurrent::run(work);
    watcher.setFuture(task);
    wait.exec();
    // The loop also ends when the application quits; waiting here keeps what work refers to in the
    // caller alive until the task is done.
    watcher.waitForFinished();
    return task.result();
}

} // namespace LXGUI
