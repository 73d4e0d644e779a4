#include "View/Common/applicationevents.h"

#include <algorithm>

#include <QCoreApplication>

ApplicationEvents* ApplicationEvents::Instance()
{
    static QPointer<ApplicationEvents> events;
    if (events == nullptr)
        events = new ApplicationEvents(QCoreApplication::instance());
    return events;
}

ApplicationEvents::ApplicationEvents(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void ApplicationEvents::Watch(QObject* owner, Watcher watcher)
{
    m_watchers.push_back({owner, std::move(watcher)});
    // The entry goes once the event that destroyed its owner (or the next one) is done.
    connect(owner, &QObject::destroyed, this, [this] {
        m_gone = true;
        if (m_depth == 0)
            DropGone();
    });
}

void ApplicationEvents::DropGone()
{
    m_gone = false;
    m_watchers.erase(std::remove_if(m_watchers.begin(), m_watchers.end(),
                                    [](const Entry& entry) { return entry.owner == nullptr; }),
                     m_watchers.end());
}

bool ApplicationEvents::eventFilter(QObject* watched, QEvent* event)
{
    // A watcher's work may send events of its own, which come back here.
    ++m_depth;
    bool stop = false;
    for (size_t i = 0; i < m_watchers.size() && !stop; ++i) {
        const Entry& entry = m_watchers[i];
        if (entry.owner != nullptr)
            stop = entry.watcher(watched, event);
    }
    --m_depth;
    if (m_depth == 0 && m_gone)
        DropGone();
    return stop;
}
