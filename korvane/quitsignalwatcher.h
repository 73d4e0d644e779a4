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

    // A quit signal has arrived (also when it was handled inside a dialog before the main loop ran).
    bool IsQuitRequested() const { return m_quitRequested; }

signals:
    void QuitRequested(int signalNumber);

private:
    void OnActivated();

    QSocketNotifier* m_notifier = nullptr;
    bool m_quitRequested = false;
};
