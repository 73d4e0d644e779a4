#include "koina/cmessageloopforui.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <atomic>

namespace Koina {

// Shared with the queued calls so that a task queued before Stop does not run after it.
struct CMessageLoopForUI::State
{
    std::atomic<bool> running{false};
};

CMessageLoopForUI::CMessageLoopForUI()
    : m_state(std::make_shared<State>())
{
}

CMessageLoopForUI::~CMessageLoopForUI()
{
    m_state->running = false;
}

bool CMessageLoopForUI::Start()
{
    m_state->running = true;
    return true;
}

void CMessageLoopForUI::Stop()
{
    m_state->running = false;
}

bool CMessageLoopForUI::IsRunning() const
{
    return m_state->running;
}

bool CMessageLoopForUI::PostTask(Task task)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!task || !app || !m_state->running)
        return false;
    std::shared_ptr<State> state = m_state;
    return QMetaObject::invokeMethod(
        app,
        [state, task = std::move(task)] {
            if (state->running)
                task();
        },
        Qt::QueuedConnection);
}

} // namespace Koina
