#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly close of every top-level window on the GUI thread,
// so that a session end or a service stop runs the normal shutdown instead of killing the process.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    ~QuitSignalWatcher() override;

signals:
    void QuitRequested(int signalNumber);

private:
    void OnActivated();

    QSocketNotifier* m_notifier = nullptr;
};
