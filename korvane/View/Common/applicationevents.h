#pragma once

#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>

class QEvent;

// The one filter on every event of the application, for what has to see the events of all windows (the
// stack of modal windows, each pop-up's policy): one filter in Qt's list however many pop-ups there are,
// the watchers called in the order they came.
class ApplicationEvents : public QObject
{
    Q_OBJECT
public:
    // Returns true to stop the event.
    using Watcher = std::function<bool(QObject* watched, QEvent* event)>;

    // The one filter, installed on the application at its first use; a child of the application.
    static ApplicationEvents* Instance();
    // Hands the watcher every event until the owner is destroyed.
    void Watch(QObject* owner, Watcher watcher);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ApplicationEvents(QObject* parent);
    void DropGone();

    struct Entry
    {
        QPointer<QObject> owner;
        Watcher watcher;
    };
    // A deque: a watcher may add another while it runs, which must not move the running one.
    std::deque<Entry> m_watchers;
    int m_depth = 0;
    bool m_gone = false;
};
